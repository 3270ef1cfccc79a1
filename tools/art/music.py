"""The game's music, written as notes. A track is a piece in sections (A, B and a varied return): each
section has its own chord progression, one chord per bar, a melody motif that follows the chords in
the track's key, and its own arrangement (which voice sings, how the chords are played, the drums).
The notes go to a MIDI file (python3-mido), FluidSynth renders it with Debian's General MIDI
soundfont, and the loop is cut from a second pass of the piece so that the tails of the last bar ring
into the first: the track loops without a click."""

import array
import subprocess
import tempfile
import wave
from dataclasses import dataclass, field, replace
from pathlib import Path

import mido

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480  # per beat
OGG_QUALITY = "0"  # the pieces are long; this keeps a track near 8 kB a second

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
        "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
# General MIDI programs (0-based)
PIANO, EPIANO, GLOCK, MUSIC_BOX, VIBES, MARIMBA = 0, 4, 9, 10, 11, 12
NYLON, JAZZ_GUITAR, OVERDRIVE, DISTORTION = 24, 26, 29, 30
FINGER_BASS, PICK_BASS, VIOLIN, CELLO, PIZZ, HARP = 33, 34, 40, 42, 45, 46
STRINGS, SLOW_STRINGS, CHOIR, HORN, OBOE, BASSOON, CLARINET, FLUTE = 48, 49, 52, 60, 68, 70, 71, 73
DRUMS = 9  # channel
ROLES = {"lead": 0, "comp": 1, "bass": 2, "pad": 3, "counter": 4, "alt": 5}

SHAPES = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
          "sus4": [0, 5, 7], "add9": [0, 4, 7, 14], "dim": [0, 3, 6], "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9]}
MAJOR, HARMONIC_MINOR, NATURAL_MINOR = [0, 2, 4, 5, 7, 9, 11], [0, 2, 3, 5, 7, 8, 11], [0, 2, 3, 5, 7, 8, 10]


def split(symbol):
    root = symbol[:2] if len(symbol) > 1 and symbol[1] in "#b" else symbol[:1]
    return root, symbol[len(root):]


def chord_notes(symbol, octave=4):
    """'Am7' -> MIDI notes of the chord from the root in the octave."""
    root, kind = split(symbol)
    return [12 * (octave + 1) + NOTE[root] + i for i in SHAPES[kind]]


@dataclass
class Section:
    chords: list            # one chord per bar
    motif: list             # melody bars, cycled: (beat, scale step above the chord's root, beats)
    style: str = None       # how the chords are played; None: the track's
    drums: str = None       # None: the track's; "": none
    voice: str = "lead"     # who sings the melody: lead | alt
    octave: int = 0         # of the melody
    pad: bool = True        # the track's pad plays, if it has one
    counter: bool = False   # a second voice a third below the long notes
    level: int = 0          # added to every velocity


@dataclass
class Track:
    name: str
    tempo: int
    key: str                # "F", "Am": the melody's scale (minor keys use the harmonic minor)
    sections: dict          # letter -> Section
    form: str               # the order of the sections before the loop, e.g. "AABA"
    lead: int = PIANO
    comp: int = PIANO
    bass: int = FINGER_BASS
    pad: int = -1
    alt: int = -1           # the melody's second instrument, for a section with voice "alt"
    counter: int = -1
    style: str = "arp"      # arp | broken | block | strum | pulse | rock | waltz | sustain
    drums: str = ""         # "" | soft | pop | rock | brush
    beats: int = 4
    volume: dict = field(default_factory=lambda: {"lead": 96, "comp": 72, "bass": 84, "pad": 56, "drums": 80})

    def bars(self):
        """(section, bar of the section) for every bar of the piece."""
        return [(self.sections[letter], i) for letter in self.form for i in range(len(self.sections[letter].chords))]


def melody_note(track, chord, step):
    """The note `step` degrees of the key's scale above the chord's root (roots outside the key use
    their own major or minor scale), between G4 and F#5 for step 0."""
    root, kind = split(chord)
    pc = NOTE[root]
    tonic, mode = split(track.key)
    scale = HARMONIC_MINOR if mode == "m" else MAJOR
    degrees = [(NOTE[tonic] + s) % 12 for s in scale]
    if pc not in degrees:
        tonic, scale = root, NATURAL_MINOR if kind.startswith("m") and not kind.startswith("maj") else MAJOR
        degrees = [(NOTE[tonic] + s) % 12 for s in scale]
    start = degrees.index(pc)
    octave, degree = divmod(start + step, 7)
    base = 60 + pc + (12 if pc < 7 else 0)
    return base + scale[degree] - scale[start] + 12 * octave


def consonant(pitch, chord):
    """A held melody note a semitone off a chord tone rubs for its whole length: it takes the tone."""
    tones = {n % 12 for n in chord}
    if pitch % 12 in tones:
        return pitch
    return next((pitch + d for d in (-1, 1) if (pitch + d) % 12 in tones), pitch)


# ---------------------------------------------------------------- accompaniment, one bar
# each returns (beat, beats, note, velocity offset) for a bar of the chord's notes from C4 up

def comp_arp(notes, beats):
    top = notes[3] if len(notes) > 3 else notes[1] + 12
    pattern = [notes[0], notes[1], notes[2], top, notes[0] + 12, notes[2], notes[1], notes[2]]
    return [(i * 0.5, 0.9, n, -8 * (i % 2)) for i, n in enumerate(pattern[:beats * 2])]


def comp_broken(notes, beats):
    pattern = [notes[0], notes[2], notes[1] + 12, notes[2]]
    return [(b, 1.9, pattern[b % 4], -6 * (b % 2)) for b in range(beats)]


def comp_block(notes, beats):
    return [(b, 0.95, n, -10 * (b % 2)) for b in range(beats) for n in notes]


def comp_strum(notes, beats):
    return [(beat + k * 0.02, length, n, -12 * (beat % 1 != 0))
            for beat, length in ((0, 1.5), (1.5, 1.0), (2.5, 0.5), (3, 1.0))[:beats]
            for k, n in enumerate(notes + [notes[0] + 12])]


def comp_pulse(notes, beats):
    return [(i * 0.5, 0.45, n, -14 * (i % 2)) for i in range(beats * 2) for n in notes[:3]]


def comp_rock(notes, beats):
    root = notes[0] - 24
    return [(i * 0.5, 0.45, n, 0) for i in range(beats * 2) for n in (root + 24, root + 31, root + 36)]


def comp_waltz(notes, beats):
    return [(0, 1, notes[0] - 12, 0)] + [(b, 0.9, n, -10) for b in range(1, beats) for n in notes[1:]]


def comp_sustain(notes, beats):
    return [(0, beats, n, -6) for n in notes]


COMP = {"arp": comp_arp, "broken": comp_broken, "block": comp_block, "strum": comp_strum, "pulse": comp_pulse,
        "rock": comp_rock, "waltz": comp_waltz, "sustain": comp_sustain}


def bass_line(root, beats, style, drums):
    if style == "waltz":
        return [(0, beats, root, 0)]
    if drums in ("rock", "pop"):
        return [(i * 0.5, 0.45, root + (12 if i == 5 else 0), -10 * (i % 2)) for i in range(beats * 2)]
    if style == "sustain":
        return [(0, beats, root, 0)]
    return [(0, 2, root, 0), (2, beats - 2, root + 7 if beats == 4 else root, -8)]


KICK, SNARE, HAT, OPEN_HAT, RIDE, CRASH, SIDE, SHAKER, BRUSH, TOM = 36, 38, 42, 46, 51, 49, 37, 70, 40, 45
GROOVES = {
    "soft": [(0, KICK, 70), (2, SIDE, 50)] + [(i * 0.5, SHAKER, 40 + 10 * (i % 2 == 0)) for i in range(8)],
    "pop": [(0, KICK, 96), (1, SNARE, 86), (2, KICK, 90), (2.5, KICK, 70), (3, SNARE, 88)]
    + [(i * 0.5, HAT, 60 + 14 * (i % 2 == 0)) for i in range(8)],
    "rock": [(0, KICK, 110), (1, SNARE, 110), (1.5, KICK, 96), (2, KICK, 104), (3, SNARE, 112)]
    + [(i * 0.5, OPEN_HAT if i == 7 else HAT, 84) for i in range(8)],
    "brush": [(0, KICK, 50), (1, BRUSH, 46), (3, BRUSH, 46)] + [(i * 1.0, RIDE, 50) for i in range(4)]
    + [(i + 0.66, RIDE, 40) for i in range(4)],
}
# the last bar of a section turns over into the next: a fill on the last two beats, a cymbal after it
FILLS = {"pop": [(2, SNARE, 70), (2.5, SNARE, 78), (3, SNARE, 86), (3.25, SNARE, 70), (3.5, TOM, 90),
                 (3.75, TOM, 96)],
         "rock": [(2, SNARE, 96), (2.5, SNARE, 104), (3, TOM, 110), (3.25, TOM, 104), (3.5, SNARE, 112),
                  (3.75, SNARE, 116)]}
OPENERS = {"pop": [(0, CRASH, 84)], "rock": [(0, CRASH, 104)], "soft": [(0, RIDE, 60)], "brush": []}


def drum_bar(drums, first, last, beats):
    hits = GROOVES.get(drums, [])
    if last and drums in FILLS:
        hits = [h for h in hits if h[0] < 2] + FILLS[drums]
    if first:
        hits = hits + OPENERS.get(drums, [])
    return [(beat, note, velocity) for beat, note, velocity in hits if beat < beats]


class Writer:
    def __init__(self, track):
        self.track = track
        self.events = {}      # channel -> list of (tick, kind, note, velocity)
        self.programs = {}
        for role, program in (("lead", track.lead), ("comp", track.comp), ("bass", track.bass),
                              ("pad", track.pad), ("counter", track.counter), ("alt", track.alt)):
            if program >= 0:
                self.programs[ROLES[role]] = program

    def note(self, role, start, beats, note, velocity):
        channel = DRUMS if role == "drums" else ROLES[role]
        on = int(start * TICKS)
        off = int((start + beats) * TICKS) - 10
        velocity = max(1, min(127, velocity))
        self.events.setdefault(channel, []).append((on, "on", note, velocity))
        self.events.setdefault(channel, []).append((max(on + 1, off), "off", note, 0))

    def save(self, path, repeats):
        t = self.track
        midi = mido.MidiFile(ticks_per_beat=TICKS)
        head = mido.MidiTrack()
        head.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(t.tempo), time=0))
        midi.tracks.append(head)
        length = len(t.bars()) * t.beats * TICKS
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


def write(track, path, repeats=2):
    w = Writer(track)
    t, vol = track, track.volume
    for bar, (section, index) in enumerate(t.bars()):
        start = bar * t.beats
        chord = section.chords[index]
        notes = chord_notes(chord, 4)
        style = section.style or t.style
        drums = t.drums if section.drums is None else section.drums
        lift = section.level
        for beat, beats, n, accent in COMP[style](notes, t.beats):
            w.note("comp", start + beat, beats, n, vol["comp"] + accent + lift)
        for beat, beats, n, accent in bass_line(chord_notes(chord, 2)[0], t.beats, style, drums):
            w.note("bass", start + beat, beats, n, vol["bass"] + accent + lift)
        if t.pad >= 0 and section.pad:
            for n in notes:
                w.note("pad", start, t.beats, n, vol["pad"] + lift)
        for offset, step, length in section.motif[index % len(section.motif)]:
            pitch = melody_note(t, chord, step) + 12 * section.octave
            if length >= 1:
                pitch = consonant(pitch, notes)
            w.note(section.voice, start + offset, length, pitch, vol["lead"] + lift)
            if section.counter and t.counter >= 0 and length >= 1:
                below = consonant(melody_note(t, chord, step - 2) + 12 * section.octave - 12, notes)
                w.note("counter", start + offset, length, below, vol["lead"] - 26 + lift)
        last = index == len(section.chords) - 1
        for beat, n, velocity in drum_bar(drums, index == 0, last, t.beats):
            w.note("drums", start + beat, 0.25, n, velocity * vol["drums"] // 80 + lift)
    return w.save(path, repeats)


PEAK = 0.5  # -6 dBFS: the effects play over the music, and the mixer adds them up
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


# ---------------------------------------------------------------- the pieces
# motif bars: (beat, scale step above the chord's root, length in beats)
HOME_A = [[(0, 4, 1), (1, 2, 0.5), (1.5, 4, 0.5), (2, 5, 1), (3, 4, 1)],
          [(0, 2, 1.5), (1.5, 0, 0.5), (2, 2, 2)],
          [(0, 4, 0.5), (0.5, 5, 0.5), (1, 7, 1), (2, 5, 0.5), (2.5, 4, 0.5), (3, 2, 1)],
          [(0, 4, 3)]]
HOME_B = [[(0, 4, 2), (2, 5, 1), (3, 4, 1)], [(0, 2, 3), (3, 4, 1)],
          [(0, 5, 1), (1, 4, 1), (2, 2, 1.5), (3.5, 1, 0.5)], [(0, 1, 2), (2, 2, 1), (3, 3, 1)]]
PROLOGUE_A = [[(0, 2, 1), (1, 4, 1), (2, 7, 2)], [(0, 6, 1), (1, 4, 1), (2, 2, 2)],
              [(0, 4, 1.5), (1.5, 2, 0.5), (2, 0, 2)], [(0, 1, 4)]]
PROLOGUE_B = [[(0, 4, 2), (2, 2, 1), (3, 4, 1)], [(0, 5, 3), (3, 4, 1)], [(0, 2, 2), (2, 4, 2)], [(0, 3, 4)]]
CALM_A = [[(0, 4, 1.5), (1.5, 2, 0.5), (2, 0, 1), (3, 2, 1)], [(0, 4, 4)],
          [(0, 5, 1), (1, 4, 1), (2, 2, 1), (3, 4, 1)], [(0, 2, 4)]]
CALM_B = [[(0, 2, 0.5), (0.5, 4, 0.5), (1, 6, 2), (3, 4, 1)], [(0, 3, 1.5), (1.5, 2, 0.5), (2, 0, 2)],
          [(0, 4, 1), (1, 6, 1), (2, 7, 1), (3, 6, 1)], [(0, 4, 3), (3, 3, 1)]]
COMIC_A = [[(0, 0, 0.5), (0.5, 2, 0.5), (1, 4, 0.5), (2, 7, 0.5), (3, 4, 0.5), (3.5, 2, 0.5)],
           [(0, 4, 0.5), (1, 4, 0.5), (1.5, 5, 0.5), (2, 4, 1), (3, 2, 1)]]
COMIC_B = [[(0, 4, 1), (1, 2, 1), (2, 4, 0.5), (2.5, 5, 0.5), (3, 4, 1)], [(0, 2, 2), (2.5, 0, 0.5), (3, 2, 1)]]
COMIC_C = [[(0, 7, 1.5), (1.5, 6, 0.5), (2, 4, 2)], [(0, 5, 1), (1, 4, 1), (2, 2, 2)],
           [(0, 4, 0.5), (0.5, 2, 0.5), (1, 4, 1), (2, 7, 2)], [(0, 4, 2), (2, 1, 2)]]
SAD_A = [[(0, 4, 2), (2, 2, 1), (3, 1, 1)], [(0, 0, 3), (3, 2, 1)], [(0, 4, 1), (1, 5, 1), (2, 4, 2)],
         [(0, 2, 4)]]
SAD_B = [[(0, 2, 3), (3, 4, 1)], [(0, 5, 2), (2, 4, 2)], [(0, 4, 1), (1, 2, 1), (2, 1, 2)], [(0, 0, 4)]]
TENSE_A = [[(0, 0, 0.5), (0.5, 1, 0.5), (1, 0, 1)], [(0, 0, 0.5), (0.5, 1, 0.5), (1, 2, 2)]]
TENSE_B = [[(0, 0, 1), (1, 1, 1), (2, 2, 2)], [(0, 4, 3), (3, 3, 1)]]
LOVE_A = [[(0, 2, 1), (1, 4, 1), (2, 6, 1.5), (3.5, 7, 0.5)], [(0, 4, 3), (3, 2, 1)],
          [(0, 5, 1), (1, 4, 0.5), (1.5, 2, 0.5), (2, 4, 2)], [(0, 2, 4)]]
LOVE_B = [[(0, 4, 2), (2, 5, 1), (3, 4, 1)], [(0, 2, 3), (3, 1, 1)],
          [(0, 4, 1.5), (1.5, 5, 0.5), (2, 7, 2)], [(0, 4, 4)]]
GRAND_B = [[(0, 4, 2), (2, 4, 1), (3, 5, 1)], [(0, 7, 3), (3, 5, 1)], [(0, 4, 1), (1, 2, 1), (2, 4, 2)],
           [(0, 2, 4)]]
FAREWELL_B = [[(0, 4, 3), (3, 2, 1)], [(0, 4, 4)], [(0, 2, 2), (2, 1, 2)], [(0, 0, 4)]]
ROCK_A = [[(0, 7, 0.5), (0.5, 7, 0.5), (1, 9, 1), (2, 7, 0.5), (2.5, 4, 1.5)],
          [(0, 4, 0.5), (0.5, 5, 0.5), (1, 4, 0.5), (1.5, 2, 0.5), (2, 0, 2)]]
ROCK_B = [[(0, 4, 1), (1, 4, 0.5), (1.5, 5, 0.5), (2, 7, 1.5), (3.5, 5, 0.5)], [(0, 4, 2), (2, 2, 1), (3, 0, 1)]]
ROCK_C = [[(0, 2, 2), (2, 4, 2)], [(0, 5, 3), (3, 4, 1)], [(0, 4, 4)], [(0, 4, 1), (1, 5, 1), (2, 6, 1), (3, 7, 1)]]
JAZZ_A = [[(0, 2, 0.66), (0.66, 4, 0.34), (1, 6, 1), (2.66, 4, 1.34)], [(0, 5, 1.5), (1.66, 4, 0.34), (2, 2, 2)]]
JAZZ_B = [[(0, 4, 2), (2, 2, 1), (3, 1, 1)], [(0, 2, 3)], [(0, 0, 1), (1, 2, 1), (2, 4, 1), (3, 6, 1)],
          [(0, 5, 4)]]
WALTZ_A = [[(0, 4, 2), (2, 2, 1)], [(0, 5, 1), (1, 4, 1), (2, 2, 1)], [(0, 0, 3)], [(0, 2, 1.5), (1.5, 4, 1.5)]]
WALTZ_B = [[(0, 2, 3)], [(0, 4, 2), (2, 5, 1)], [(0, 4, 1.5), (1.5, 2, 1.5)], [(0, 1, 3)]]


def piece(name, tempo, key, form, a, b, c=None, **arrangement):
    """A piece whose sections are A, B, an optional C and A' (A again, fuller: the counter voice and
    a little louder)."""
    sections = {"A": a, "B": b, "a": replace(a, counter=True, level=a.level + 6)}
    if c is not None:
        sections["C"] = c
    return Track(name, tempo, key, sections, form, **arrangement)


TRACKS = {
    1: piece("bgm_home", 104, "F", "AABa",
             Section(["F", "C", "Dm", "Bb", "F", "C", "Bb", "C"], HOME_A),
             Section(["Dm", "Am", "Bb", "F", "Gm", "Am", "Bb", "C"], HOME_B, voice="alt", drums="soft", style="block"),
             lead=VIBES, comp=EPIANO, alt=FLUTE, counter=MARIMBA, style="arp", drums="pop"),
    11: piece("bgm_prologue", 72, "Am", "ABa",
              Section(["Am", "F", "C", "G", "Am", "F", "Dm", "E"], PROLOGUE_A),
              Section(["F", "G", "Em", "Am", "Dm", "G", "C", "E"], PROLOGUE_B, voice="alt", style="broken",
                      pad=False),
              lead=PIANO, comp=PIANO, bass=CELLO, pad=SLOW_STRINGS, alt=VIOLIN, counter=CELLO),
    2: piece("bgm_cafe", 92, "C", "AaBA",
             Section(["Cmaj7", "Am7", "Dm7", "G7", "Em7", "A7", "Dm7", "G7"], CALM_A),
             Section(["Fmaj7", "G7", "Em7", "Am7", "Dm7", "Em7", "Fmaj7", "G7"], CALM_B, voice="alt", style="arp"),
             lead=FLUTE, comp=NYLON, alt=VIBES, counter=CLARINET, style="strum", drums="soft"),
    3: piece("bgm_comic", 128, "C", "ABaCA",
             Section(["C", "G", "Am", "F", "C", "G", "F", "G"], COMIC_A),
             Section(["F", "G", "Em", "Am", "Dm", "G", "C", "G"], COMIC_B, voice="alt", octave=-1),
             Section(["Am", "Em", "F", "C", "Dm", "Em", "F", "G"], COMIC_C, style="arp", drums="soft"),
             lead=MARIMBA, comp=PIZZ, bass=PICK_BASS, alt=BASSOON, counter=GLOCK, style="pulse", drums="pop"),
    4: piece("bgm_sad", 66, "Am", "ABa",
             Section(["Am", "F", "G", "Em", "Am", "F", "Dm", "E"], SAD_A),
             Section(["F", "G", "Em", "Am", "Dm", "G", "C", "E"], SAD_B, voice="alt", style="broken"),
             lead=PIANO, comp=PIANO, bass=CELLO, pad=STRINGS, alt=VIOLIN, counter=CELLO),
    5: piece("bgm_tense", 84, "Dm", "ABa",
             Section(["Dm", "Dm", "Bb", "A", "Dm", "Dm", "Bb", "A"], TENSE_A),
             Section(["Gm", "Gm", "Dm", "Dm", "Bb", "C", "A", "A"], TENSE_B, voice="alt", style="block", octave=-1),
             lead=OBOE, comp=STRINGS, bass=CELLO, pad=CHOIR, alt=CLARINET, counter=BASSOON, style="pulse"),
    6: piece("bgm_love", 80, "D", "ABa",
             Section(["D", "A", "Bm", "F#m", "G", "D", "G", "A"], LOVE_A),
             Section(["G", "A", "F#m", "Bm", "Em", "F#m", "G", "A"], LOVE_B, voice="alt", style="broken"),
             lead=EPIANO, comp=HARP, pad=STRINGS, alt=FLUTE, counter=CLARINET, style="arp", drums="soft"),
    7: piece("bgm_ending_good", 88, "C", "ABa",
             Section(["C", "G", "Am", "Em", "F", "C", "F", "G"], LOVE_A),
             Section(["Am", "Em", "F", "C", "Dm", "Em", "F", "G"], GRAND_B, voice="alt", style="block"),
             lead=STRINGS, comp=PIANO, pad=CHOIR, alt=HORN, counter=CELLO, style="arp", drums="soft"),
    8: piece("bgm_ending_bad", 60, "Em", "AB",
             Section(["Em", "C", "Am", "B", "Em", "C", "Am", "B"], SAD_A),
             Section(["C", "D", "G", "Em", "Am", "Em", "C", "B"], FAREWELL_B, voice="alt", style="broken"),
             lead=MUSIC_BOX, comp=PIANO, bass=CELLO, alt=CELLO, style="arp"),
    9: piece("bgm_live", 150, "E", "ABaBC",
             Section(["E", "C", "G", "D"] * 2, ROCK_A),
             Section(["A", "E", "B", "C#m", "A", "E", "B", "B"], ROCK_B, level=6),
             Section(["C#m", "A", "E", "B", "C#m", "A", "B", "B"], ROCK_C, voice="alt", style="pulse", drums="pop"),
             lead=OVERDRIVE, comp=OVERDRIVE, bass=PICK_BASS, alt=DISTORTION, counter=OVERDRIVE, style="rock",
             drums="rock", volume={"lead": 100, "comp": 58, "bass": 96, "pad": 0, "drums": 100}),
    10: piece("bgm_night", 96, "C", "AaBA",
              Section(["Dm7", "G7", "Em7", "A7", "Dm7", "G7", "Cmaj7", "A7"], JAZZ_A),
              Section(["Fmaj7", "Fm6", "Em7", "A7", "Dm7", "G7", "Cmaj7", "A7"], JAZZ_B, voice="alt"),
              lead=CLARINET, comp=EPIANO, alt=VIBES, counter=JAZZ_GUITAR, style="block", drums="brush"),
    12: piece("bgm_memory", 84, "G", "AaBA",
              Section(["G", "Em", "C", "D", "Em", "Bm", "C", "D"], WALTZ_A),
              Section(["C", "D", "Bm", "Em", "Am", "Bm", "C", "D"], WALTZ_B, voice="alt"),
              lead=MUSIC_BOX, comp=HARP, bass=CELLO, alt=FLUTE, counter=CELLO, style="waltz", beats=3),
}
