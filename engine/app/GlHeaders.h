#pragma once
// The OpenGL declarations for the GL backend's .cpp files (never included by other headers). The
// system libGL exports the 2.x entry points, so they are called directly.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
