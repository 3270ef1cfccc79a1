"""The game's music, written as notes: each track is a chord progression with a tempo, a key and an
arrangement (which instruments play chords, arpeggios, bass, a melody and drums); the melody is built
from a motif that follows the chords. The notes go to a MIDI file (python3-mido), FluidSynth renders it
with Debian's General MIDI soundfont, and the loop is cut from a second pass of the music so that the
tails of the last bar ring into the first: the track loops without a click."""

import array
import subprocess
import tempfile
import wave
from dataclasses import dataclass, field
from pathlib import Path

import mido

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480  # per beat
OGG_QUALITY = "3"

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
        "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
# General MIDI programs (0-based)
PIANO, EPIANO, VIBES, MARIMBA, ORGAN, NYLON, STEEL, JAZZ_GUITAR, OVERDRIVE = 0, 4, 11, 12, 16, 24, 25, 26, 29
FINGER_BASS, PICK_BASS, STRINGS, PIZZ, SLOW_STRINGS, CHOIR, FLUTE, CLARINET, OBOE = 33, 34, 48, 45, 49, 52, 73, 71, 68
BELLS, MUSIC_BOX, WARM_PAD, HARP, CELLO, GLOCK = 14, 10, 89, 46, 42, 9
DRUMS = 9  # channel


def chord_notes(symbol, octave=4):
    """'Am7' -> MIDI notes of the chord from the root in the octave."""
    root = symbol[:2] if len(symbol) > 1 and symbol[1] in "#b" else symbol[:1]
    kind = symbol[len(root):]
    base = 12 * (octave + 1) + NOTE[root]
    shapes = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
              "sus4": [0, 5, 7], "add9": [0, 4, 7, 14], "dim": [0, 3, 6], "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9]}
    return [base + i for i in shapes[kind]]


@dataclass
class Track:
    name: str
    tempo: int
    chords: list            # one chord per bar
    melody: list            # motif: (beat offset, scale step from chord root, beats) per bar pattern
    lead: int = PIANO
    comp: int = PIANO
    bass: int = FINGER_BASS
    pad: int = -1
    style: str = "arp"      # arp | block | strum | pulse | rock
    drums: str = ""         # "" | soft | pop | rock | brush
    beats: int = 4
    volume: dict = field(default_factory=lambda: {"lead": 96, "comp": 72, "bass": 84, "pad": 56, "drums": 80})
    counter: int = -1       # a second voice answering the melody


class Writer:
    def __init__(self, track):
        self.track = track
        self.events = {}      # channel -> list of (tick, kind, note, velocity)
        self.programs = {}

    def channel(self, role, program):
        index = {"lead": 0, "comp": 1, "bass": 2, "pad": 3, "counter": 4}[role]
        self.programs[index] = program
        return index

    def note(self, channel, start, beats, note, velocity):
        on = int(start * TICKS)
        off = int((start + beats) * TICKS) - 10
        self.events.setdefault(channel, []).append((on, "on", note, velocity))
        self.events.setdefault(channel, []).append((max(on + 1, off), "off", note, 0))

    def save(self, path, repeats):
        t = self.track
        midi = mido.MidiFile(ticks_per_beat=TICKS)
        head = mido.MidiTrack()
        head.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(t.tempo), time=0))
        midi.tracks.append(head)
        length = len(t.chords) * t.beats * TICKS
        for channel, events in sorted(self.events.items()):
            track = mido.MidiTrack()
            if channel != DRUMS:
                track.append(mido.Message("program_change", channel=channel, program=self.programs[channel], time=0))
                track.append(mido.Message("control_change", channel=channel, control=91, value=50, time=0))
            timeline = sorted(((tick + r * length, kind, note, vel) for r in range(repeats)
                               for tick, kind, note, vel in events), key=lambda e: (e[0], e[1] == "on"))
            now = 0
            for tick, kind, note, vel in timeline:
                message = "note_on" if kind == "on" else "note_off"
                track.append(mido.Message(message, channel=channel, note=note, velocity=vel, time=tick - now))
                now = tick
            midi.tracks.append(track)
        midi.save(path)
        return length / TICKS * 60.0 / t.tempo  # seconds per pass


SCALE_MAJOR = [0, 2, 4, 5, 7, 9, 11]


def melody_note(chord, step):
    """The note `step` scale degrees above the chord's root, in a major scale on that root, an octave
    up; minor chords flatten the third and sixth so that the line stays in the chord."""
    root = chord_notes(chord, 5)[0]
    minor = chord[1:2] == "m" and not chord.startswith("maj", 1) or chord[2:3] == "m"
    scale = [0, 2, 3, 5, 7, 8, 10] if minor else SCALE_MAJOR
    octave, degree = divmod(step, 7)
    return root + 12 * octave + scale[degree]


def write(track, path, repeats=2):
    w = Writer(track)
    t = track
    lead = w.channel("lead", t.lead)
    comp = w.channel("comp", t.comp)
    bass = w.channel("bass", t.bass)
    pad = w.channel("pad", t.pad) if t.pad >= 0 else None
    counter = w.channel("counter", t.counter) if t.counter >= 0 else None
    vol = t.volume
    for bar, chord in enumerate(t.chords):
        start = bar * t.beats
        notes = chord_notes(chord, 4)
        root = chord_notes(chord, 2)[0]
        # accompaniment
        if t.style == "arp":
            pattern = [notes[0], notes[1], notes[2], notes[1] + 12 if len(notes) < 4 else notes[3],
                       notes[0] + 12, notes[2], notes[1], notes[2]]
            for i, n in enumerate(pattern[:t.beats * 2]):
                w.note(comp, start + i * 0.5, 0.9, n, vol["comp"] - (8 if i % 2 else 0))
        elif t.style == "block":
            for beat in range(t.beats):
                for n in notes:
                    w.note(comp, start + beat, 0.95, n, vol["comp"] - (10 if beat % 2 else 0))
        elif t.style == "strum":
            for beat, length in ((0, 1.5), (1.5, 1.0), (2.5, 0.5), (3, 1.0))[:t.beats]:
                for k, n in enumerate(notes + [notes[0] + 12]):
                    w.note(comp, start + beat + k * 0.02, length, n, vol["comp"] - (12 if beat % 1 else 0))
        elif t.style == "pulse":
            for i in range(t.beats * 2):
                for n in notes[:3]:
                    w.note(comp, start + i * 0.5, 0.45, n, vol["comp"] - (14 if i % 2 else 0))
        elif t.style == "rock":
            for i in range(t.beats * 2):
                for n in (root + 24, root + 31, root + 36):
                    w.note(comp, start + i * 0.5, 0.45, n, vol["comp"])
        elif t.style == "waltz":
            w.note(comp, start, 1, notes[0] - 12, vol["comp"])
            for beat in (1, 2):
                for n in notes[1:]:
                    w.note(comp, start + beat, 0.9, n, vol["comp"] - 10)
        # bass
        if t.style == "waltz":
            w.note(bass, start, 3, root, vol["bass"])
        elif t.drums in ("rock", "pop"):
            for i in range(t.beats * 2):
                w.note(bass, start + i * 0.5, 0.45, root + (12 if i == 5 else 0), vol["bass"] - (10 if i % 2 else 0))
        else:
            w.note(bass, start, 2, root, vol["bass"])
            w.note(bass, start + 2, t.beats - 2, root + 7 if t.beats == 4 else root, vol["bass"] - 8)
        if pad is not None:
            for n in notes:
                w.note(pad, start, t.beats, n, vol["pad"])
        # melody: the motif of bar (bar % len(motif bars)), on this bar's chord
        motif = t.melody[bar % len(t.melody)]
        for offset, step, length in motif:
            w.note(lead, start + offset, length, melody_note(chord, step), vol["lead"])
            if counter is not None and length >= 1:
                w.note(counter, start + offset + 0.5, length - 0.5, melody_note(chord, step) - 12 - 3,
                       vol["lead"] - 30)
        # drums
        drum_bar(w, t, start)
    return w.save(path, repeats)


KICK, SNARE, HAT, OPEN_HAT, RIDE, CRASH, SIDE, SHAKER, BRUSH = 36, 38, 42, 46, 51, 49, 37, 70, 40


def drum_bar(w, t, start):
    hits = {
        "soft": [(0, KICK, 70), (2, SIDE, 50)] + [(i * 0.5, SHAKER, 40 + 10 * (i % 2 == 0)) for i in range(8)],
        "pop": [(0, KICK, 96), (1, SNARE, 86), (2, KICK, 90), (2.5, KICK, 70), (3, SNARE, 88)]
        + [(i * 0.5, HAT, 60 + 14 * (i % 2 == 0)) for i in range(8)],
        "rock": [(0, KICK, 110), (1, SNARE, 110), (1.5, KICK, 96), (2, KICK, 104), (3, SNARE, 112)]
        + [(i * 0.5, OPEN_HAT if i == 7 else HAT, 84) for i in range(8)],
        "brush": [(0, KICK, 50), (1, BRUSH, 46), (3, BRUSH, 46)] + [(i * 1.0, RIDE, 50) for i in range(4)]
        + [(i + 0.66, RIDE, 40) for i in range(4)],
    }.get(t.drums, [])
    for beat, note, velocity in hits:
        if beat < t.beats:
            w.note(DRUMS, start + beat, 0.25, note, velocity)


PEAK = 0.8
SEAM_FRAMES = 2048  # ~46 ms


def seam(loop, after, channels):
    """Blends the loop's first frames from what the music plays right after the loop's end into the
    loop's own start, so that jumping from the end back to the start continues the waveform. The
    synthesiser places events on its own block grid, so the passes are alike but not sample-equal."""
    count = min(len(after), len(loop)) // channels
    for frame in range(count):
        mix_in = frame / count
        for c in range(channels):
            i = frame * channels + c
            loop[i] = int(after[i] * (1 - mix_in) + loop[i] * mix_in)


def normalised(data):
    """16-bit samples scaled so that the loudest one reaches PEAK of full scale."""
    samples = array.array("h", data)
    loudest = max(1, max(samples), -min(samples))
    gain = PEAK * 32767 / loudest
    return array.array("h", (int(v * gain) for v in samples)).tobytes()


def render(track, out_path):
    """Renders the track to an OGG loop of exactly one pass."""
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav, cut = Path(tmp) / "t.mid", Path(tmp) / "t.wav", Path(tmp) / "cut.wav"
        seconds = write(track, mid, repeats=3)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.55", "-r", str(RATE), "-F", str(wav), SOUNDFONT,
                        str(mid)], check=True, capture_output=True)
        with wave.open(str(wav)) as source:
            frames_per_pass = round(seconds * RATE)
            channels = source.getnchannels()
            source.setpos(frames_per_pass)  # the second pass carries the first pass's tails at its start
            loop = array.array("h", source.readframes(frames_per_pass))
            after = array.array("h", source.readframes(SEAM_FRAMES))  # what follows the loop's end
            seam(loop, after, channels)
            with wave.open(str(cut), "wb") as target:
                target.setnchannels(channels)
                target.setsampwidth(source.getsampwidth())
                target.setframerate(RATE)
                target.writeframes(normalised(loop.tobytes()))
        out_path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["oggenc", "-Q", "--serial", "1", "-q", OGG_QUALITY, "-o", str(out_path), str(cut)], check=True)


# ---------------------------------------------------------------- the tracks
# motif bars: (beat, scale step above the chord root, length in beats)
HOME_MOTIF = [[(0, 4, 1), (1, 2, 0.5), (1.5, 4, 0.5), (2, 5, 1), (3, 4, 1)],
              [(0, 2, 1.5), (1.5, 0, 0.5), (2, 2, 2)],
              [(0, 4, 0.5), (0.5, 5, 0.5), (1, 7, 1), (2, 5, 0.5), (2.5, 4, 0.5), (3, 2, 1)],
              [(0, 4, 3)]]
PROLOGUE_MOTIF = [[(0, 2, 1), (1, 4, 1), (2, 7, 2)], [(0, 6, 1), (1, 4, 1), (2, 2, 2)],
                  [(0, 4, 1.5), (1.5, 2, 0.5), (2, 0, 2)], [(0, 1, 4)]]
CALM_MOTIF = [[(0, 4, 1.5), (1.5, 2, 0.5), (2, 0, 1), (3, 2, 1)], [(0, 4, 4)],
              [(0, 5, 1), (1, 4, 1), (2, 2, 1), (3, 4, 1)], [(0, 2, 4)]]
COMIC_MOTIF = [[(0, 0, 0.5), (0.5, 2, 0.5), (1, 4, 0.5), (2, 7, 0.5), (3, 4, 0.5), (3.5, 2, 0.5)],
               [(0, 4, 0.5), (1, 4, 0.5), (1.5, 5, 0.5), (2, 4, 1), (3, 2, 1)]]
SAD_MOTIF = [[(0, 4, 2), (2, 2, 1), (3, 1, 1)], [(0, 0, 3), (3, 2, 1)], [(0, 4, 1), (1, 5, 1), (2, 4, 2)],
             [(0, 2, 4)]]
TENSE_MOTIF = [[(0, 0, 0.5), (0.5, 1, 0.5), (1, 0, 1)], [(0, 0, 0.5), (0.5, 1, 0.5), (1, 2, 2)]]
LOVE_MOTIF = [[(0, 2, 1), (1, 4, 1), (2, 6, 1.5), (3.5, 7, 0.5)], [(0, 4, 3), (3, 2, 1)],
              [(0, 5, 1), (1, 4, 0.5), (1.5, 2, 0.5), (2, 4, 2)], [(0, 2, 4)]]
ROCK_MOTIF = [[(0, 7, 0.5), (0.5, 7, 0.5), (1, 9, 1), (2, 7, 0.5), (2.5, 4, 1.5)],
              [(0, 4, 0.5), (0.5, 5, 0.5), (1, 4, 0.5), (1.5, 2, 0.5), (2, 0, 2)]]
JAZZ_MOTIF = [[(0, 2, 0.66), (0.66, 4, 0.34), (1, 6, 1), (2.66, 4, 1.34)], [(0, 5, 1.5), (1.66, 4, 0.34), (2, 2, 2)]]
WALTZ_MOTIF = [[(0, 4, 2), (2, 2, 1)], [(0, 5, 1), (1, 4, 1), (2, 2, 1)], [(0, 0, 3)], [(0, 2, 1.5), (1.5, 4, 1.5)]]

TRACKS = {
    1: Track("bgm_home", 104, ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C"] * 2, HOME_MOTIF, lead=VIBES, comp=EPIANO,
             bass=FINGER_BASS, style="arp", drums="pop"),
    11: Track("bgm_prologue", 72, ["Am", "F", "C", "G", "Am", "F", "Dm", "E"], PROLOGUE_MOTIF, lead=PIANO,
              comp=PIANO, bass=CELLO, pad=SLOW_STRINGS, style="arp"),
    2: Track("bgm_cafe", 92, ["Cmaj7", "Am7", "Dm7", "G7"] * 2, CALM_MOTIF, lead=FLUTE, comp=NYLON, bass=FINGER_BASS,
             style="strum", drums="soft"),
    3: Track("bgm_comic", 128, ["C", "G", "Am", "F"] * 2, COMIC_MOTIF, lead=MARIMBA, comp=PIZZ, bass=PICK_BASS,
             style="pulse", drums="pop"),
    4: Track("bgm_sad", 66, ["Am", "F", "G", "Em", "Am", "F", "Dm", "E"], SAD_MOTIF, lead=PIANO, comp=PIANO,
             bass=CELLO, pad=STRINGS, style="arp"),
    5: Track("bgm_tense", 84, ["Dm", "Dm", "Bb", "A"] * 2, TENSE_MOTIF, lead=OBOE, comp=STRINGS, bass=CELLO,
             pad=CHOIR, style="pulse"),
    6: Track("bgm_love", 80, ["D", "A", "Bm", "F#m", "G", "D", "G", "A"], LOVE_MOTIF, lead=EPIANO, comp=HARP,
             bass=FINGER_BASS, pad=STRINGS, style="arp", drums="soft"),
    7: Track("bgm_ending_good", 88, ["C", "G", "Am", "Em", "F", "C", "F", "G"] * 2, LOVE_MOTIF, lead=STRINGS,
             comp=PIANO, bass=FINGER_BASS, pad=CHOIR, style="arp", drums="soft"),
    8: Track("bgm_ending_bad", 60, ["Em", "C", "Am", "B", "Em", "C", "Am", "B"], SAD_MOTIF, lead=MUSIC_BOX,
             comp=PIANO, bass=CELLO, style="arp"),
    9: Track("bgm_live", 150, ["E", "C", "G", "D"] * 4, ROCK_MOTIF, lead=OVERDRIVE, comp=OVERDRIVE, bass=PICK_BASS,
             style="rock", drums="rock",
             volume={"lead": 100, "comp": 58, "bass": 96, "pad": 0, "drums": 100}),
    10: Track("bgm_night", 96, ["Dm7", "G7", "Cmaj7", "A7"] * 2, JAZZ_MOTIF, lead=CLARINET, comp=EPIANO,
              bass=FINGER_BASS, style="block", drums="brush"),
    12: Track("bgm_memory", 84, ["G", "Em", "C", "D"] * 2, WALTZ_MOTIF, lead=MUSIC_BOX, comp=HARP, bass=CELLO,
              style="waltz", beats=3),
}
