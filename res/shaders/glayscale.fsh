// Grey-scale with a colour return: u_Rate 0.0 draws the picture fully grey, 1.0 in its own colours,
// values between blend the two.
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_Rate;
varying vec2 v_texCoord;
varying vec4 v_color;

const vec3 kLuminance = vec3(0.299, 0.587, 0.114);

void main() {
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(colour.rgb, kLuminance);
    gl_FragColor = vec4(mix(vec3(grey), colour.rgb, u_Rate), colour.a);
}
