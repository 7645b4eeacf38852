#!/usr/bin/python3
"""Synthesises the game's music and sound effects with numpy; lame encodes the music.

  assets/Music/Bgm/bgm.mp3       a 72 s seamless loop: slow noir jazz (electric piano, vibraphone,
                                 upright bass, brushes) in D minor, 80 bpm, 24 bars
  assets/Music/Sfx/<Name>.wav    one short effect per sound name, loudness-matched

Usage: tools/audio/make_audio.py [--only bgm|sfx] [--wav-bgm FILE]
Everything is seeded, so a re-run makes the same sounds. The loop is seamless because every
tail (note releases, reverb) is wrapped around to the start of the loop.
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

REPO = pathlib.Path(__file__).resolve().parents[2]
MUSIC = REPO / 'assets' / 'Music'
SR = 32000          # music sample rate: plenty for soft jazz, and it keeps the MP3 small
SFX_SR = 22050
BPM = 80.0
BEAT = 60.0 / BPM
BARS = 24
LOOP = BARS * 4 * BEAT  # 72 s
SOUND_NAMES = ['UIPress', 'UIFapai', 'UILose', 'UITielian', 'UIWin', 'UIOpenBook', 'UIWuyajiao']

rng = np.random.default_rng(20240815)


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---------------------------------------------------------------- instruments (mono, float)

def env_adsr(n, sr, a=0.005, d=0.1, s=0.7, r=0.2, hold=None):
    t = np.arange(n) / sr
    hold = (n / sr - r) if hold is None else hold
    e = np.where(t < a, t / max(a, 1e-6), s + (1 - s) * np.exp(-(t - a) / max(d, 1e-6)))
    rel = np.clip(1 - (t - hold) / max(r, 1e-6), 0, 1)
    return e * np.where(t > hold, rel, 1.0)


def epiano(freq, dur, vel, sr=SR):
    """FM electric piano: bell-like attack that mellows; a slow tremolo."""
    n = int((dur + 1.2) * sr)
    t = np.arange(n) / sr
    idx = 1.6 * np.exp(-t * 5.0) + 0.25
    mod = np.sin(2 * np.pi * freq * t) * idx
    car = np.sin(2 * np.pi * freq * t + mod)
    tine = np.sin(2 * np.pi * freq * 4.0 * t) * np.exp(-t * 14) * 0.15
    amp = np.exp(-t * (1.1 + freq / 900)) * np.clip(1 - (t - dur) / 1.0, 0, 1) ** 2
    amp *= np.clip(t / 0.004, 0, 1)
    trem = 1 + 0.08 * np.sin(2 * np.pi * 4.2 * t)
    return (car + tine) * amp * trem * vel


def vibes(freq, dur, vel, sr=SR):
    """Vibraphone: partials 1, 3.98 and 9.95 with the motor's tremolo."""
    n = int((dur + 2.0) * sr)
    t = np.arange(n) / sr
    s = (np.sin(2 * np.pi * freq * t) * np.exp(-t * 0.9)
         + 0.28 * np.sin(2 * np.pi * freq * 3.98 * t) * np.exp(-t * 3.5)
         + 0.08 * np.sin(2 * np.pi * freq * 9.95 * t) * np.exp(-t * 9))
    amp = np.clip(t / 0.002, 0, 1) * np.clip(1 - (t - dur) / 1.6, 0, 1)
    trem = 1 + 0.22 * np.sin(2 * np.pi * 5.5 * t)
    return s * amp * trem * vel


def bass(freq, dur, vel, sr=SR):
    """Plucked upright bass: harmonics that die faster as they rise, a soft thump."""
    n = int((dur + 0.4) * sr)
    t = np.arange(n) / sr
    s = np.zeros(n)
    for h in range(1, 8):
        s += np.sin(2 * np.pi * freq * h * t + h * 0.3) * (0.9 / h ** 1.3) * np.exp(-t * (2.2 + h * 1.6))
    thump = np.sin(2 * np.pi * 60 * t) * np.exp(-t * 40) * 0.4
    amp = np.clip(t / 0.006, 0, 1) * np.clip(1 - (t - dur) / 0.12, 0, 1)
    return (s + thump) * amp * vel


def noise_burst(n, sr, lo, hi, seed):
    r = np.random.default_rng(seed)
    x = r.standard_normal(n)
    return bandpass(x, sr, lo, hi)


def bandpass(x, sr, lo, hi):
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / sr)
    w = np.clip((f - lo * 0.7) / (lo * 0.3 + 1e-6), 0, 1) * np.clip((hi * 1.3 - f) / (hi * 0.3 + 1e-6), 0, 1)
    return np.fft.irfft(X * w, len(x))


def brush(dur, vel, seed, sr=SR):
    n = int(dur * sr)
    t = np.arange(n) / sr
    x = noise_burst(n, sr, 2500, 9000, seed)
    e = np.clip(t / 0.03, 0, 1) * np.exp(-t * 9)
    return x * e * vel


def ride(vel, seed, sr=SR):
    n = int(1.2 * sr)
    t = np.arange(n) / sr
    s = np.zeros(n)
    for f in (3120, 4370, 5230, 6680, 7810):
        s += np.sin(2 * np.pi * f * t + seed) * 0.25
    s = bandpass(s + noise_burst(n, sr, 5000, 12000, seed) * 0.6, sr, 3000, 12000)
    return s * np.exp(-t * 3.2) * np.clip(t / 0.001, 0, 1) * vel


def kick(vel, sr=SR):
    n = int(0.4 * sr)
    t = np.arange(n) / sr
    f = 48 + 40 * np.exp(-t * 30)
    return np.sin(2 * np.pi * np.cumsum(f) / sr) * np.exp(-t * 9) * vel


# ---------------------------------------------------------------- the tune

# Chords per bar as (root midi, chord tones as semitones from the root), D minor.
DM9 = (50, [0, 3, 7, 10, 14])
GM9 = (55, [0, 3, 7, 10, 14])
EM7B5 = (52, [0, 3, 6, 10])
A7B9 = (57, [0, 4, 7, 10, 13])
BBMAJ7 = (58, [0, 4, 7, 11, 14])
FMAJ7 = (53, [0, 4, 7, 11])
C9 = (48, [0, 4, 7, 10, 14])
PROGRESSION = [DM9, DM9, GM9, GM9, EM7B5, A7B9, DM9, A7B9,
               BBMAJ7, GM9, FMAJ7, C9, EM7B5, A7B9, DM9, DM9,
               GM9, C9, FMAJ7, BBMAJ7, EM7B5, A7B9, DM9, A7B9]
SCALE = [62, 64, 65, 67, 69, 70, 72, 74, 76, 77, 79]  # D dorian-ish (with B flat)


def swing(beat_pos):
    """Eighth notes swung: the off-beat eighth lands two thirds into the beat."""
    whole = np.floor(beat_pos)
    frac = beat_pos - whole
    return whole + np.where(frac >= 0.5, 2 / 3, 0.0)


class Track:
    def __init__(self, seconds, sr=SR):
        self.sr = sr
        self.n = int(round(seconds * sr))
        self.buf = np.zeros(self.n)

    def add(self, at, sig, circular=True):
        i = int(round(at * self.sr))
        end = i + len(sig)
        if end <= self.n:
            self.buf[i:end] += sig
        else:
            k = self.n - i
            self.buf[i:] += sig[:k]
            if circular:
                rest = sig[k:]
                while len(rest):  # wrap the tail to the loop's start
                    m = min(len(rest), self.n)
                    self.buf[:m] += rest[:m]
                    rest = rest[m:]


def voicing(chord, low=52, high=70):
    root, tones = chord
    notes = sorted({(root + t - low) % 12 + low for t in tones[1:]})
    return [n if n <= high else n - 12 for n in notes]


def compose():
    piano, vib, bas, drums = (Track(LOOP) for _ in range(4))
    r = np.random.default_rng(7)
    for bar, chord in enumerate(PROGRESSION):
        t0 = bar * 4 * BEAT
        # Piano comping: a soft chord on 1 and a lighter push on the "and" of 2, sometimes 4.
        v = voicing(chord)
        for beat, vel, dur in ((0.0, 0.16, 1.4), (swing(np.array(1.5)), 0.11, 0.9)):
            for k, m in enumerate(v):
                piano.add(t0 + float(beat) * BEAT + k * 0.012, epiano(midi_hz(m), dur * BEAT, vel))
        if bar % 4 == 3:
            for m in v:
                piano.add(t0 + float(swing(np.array(3.5))) * BEAT, epiano(midi_hz(m), 0.5 * BEAT, 0.08))
        # Walking bass: root, a chord tone, a passing tone, an approach to the next root.
        root = chord[0] - 12
        nxt = PROGRESSION[(bar + 1) % BARS][0] - 12
        tones = [root, root + chord[1][2] if len(chord[1]) > 2 else root + 7,
                 root + chord[1][1], nxt + (1 if r.random() < 0.5 else -1)]
        if bar % 8 in (6, 7):
            tones[1] = root + 12
        for beat, m in enumerate(tones):
            while m < 36:
                m += 12
            bas.add(t0 + beat * BEAT, bass(midi_hz(m), BEAT * 0.92, 0.55 if beat == 0 else 0.45))
        # Brushes on every beat, accented on 2 and 4; ride in a swung pattern; soft kick on 1.
        for beat in range(4):
            drums.add(t0 + beat * BEAT, brush(0.5, 0.05 if beat % 2 == 0 else 0.085, bar * 4 + beat))
        for pos, vel in ((0, 0.05), (1, 0.06), (1 + 2 / 3, 0.035), (2, 0.05), (3, 0.06), (3 + 2 / 3, 0.035)):
            drums.add(t0 + pos * BEAT, ride(vel, int(bar * 10 + pos * 3)))
        drums.add(t0, kick(0.22))
        if bar % 8 == 7:
            drums.add(t0 + 2.5 * BEAT, kick(0.12))
    # Vibraphone melody: two-bar phrases that rest every other phrase in the middle section.
    chord_tones = lambda c: [m for m in SCALE if (m - c[0]) % 12 in [t % 12 for t in c[1]]]
    motifs = [[(0, 2), (1.5, 1), (2, 1.5), (3.5, 2.5)], [(0, 1), (0.67, 1), (1, 1), (2, 3)],
              [(0.5, 1), (1, 1), (1.67, 1), (2.5, 1), (3, 3)], [(0, 3), (3, 1)]]
    prev = 69
    for phrase in range(BARS // 2):
        if phrase in (4, 7):
            continue  # breathing room
        for half in range(2):
            bar = phrase * 2 + half
            chord = PROGRESSION[bar]
            motif = motifs[(phrase * 2 + half + phrase // 3) % len(motifs)]
            for pos, length in motif:
                pool = chord_tones(chord) if pos == int(pos) else SCALE
                pool = [m for m in pool if abs(m - prev) <= 5] or pool
                m = pool[int(r.integers(len(pool)))]
                prev = m
                vib.add((bar * 4 + pos) * BEAT, vibes(midi_hz(m), length * BEAT * 0.6, 0.2))
    return piano.buf, vib.buf, bas.buf, drums.buf


def reverb_ir(seconds, sr, seed, decay=2.4):
    r = np.random.default_rng(seed)
    n = int(seconds * sr)
    t = np.arange(n) / sr
    ir = r.standard_normal(n) * np.exp(-t * decay) * np.clip(t / 0.01, 0, 1)
    ir = bandpass(ir, sr, 200, 7000)
    return ir / np.sqrt(np.sum(ir ** 2))


def circular_convolve(x, ir):
    n = len(x)
    h = np.zeros(n)
    h[:min(n, len(ir))] = ir[:n]
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)


def make_bgm(wav_out=None):
    piano, vib, bas, drums = compose()
    left = piano * 0.9 + vib * 0.7 + bas * 0.6 + drums * 0.5
    right = piano * 0.6 + vib * 1.1 + bas * 0.6 + drums * 0.58
    # A dark room: circular reverb, so the reverb tail also wraps around the loop.
    wet = 0.22
    left = left + wet * circular_convolve(left, reverb_ir(2.2, SR, 1))
    right = right + wet * circular_convolve(right, reverb_ir(2.2, SR, 2))
    st = np.stack([left, right], 1)
    st = st / np.max(np.abs(st)) * 0.89
    # Gentle loudness target for background music (~-20 dBFS RMS).
    rms = np.sqrt(np.mean(st ** 2))
    st *= min(10 ** (-20 / 20) / rms, 0.97 / np.max(np.abs(st)))
    out = MUSIC / 'Bgm' / 'bgm.mp3'
    out.parent.mkdir(parents=True, exist_ok=True)
    lame = shutil.which('lame')
    if not lame:
        raise SystemExit('make_audio: lame missing (scripts/setup-deps installs it)')
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(wav_out) if wav_out else pathlib.Path(tmp) / 'bgm.wav'
        write_wav(wav, st, SR)
        subprocess.run([lame, '--quiet', '-m', 'j', '--abr', '64', '-q', '2', '--lowpass', '13000',
                        '--tt', 'Case Notes theme', '--ta', 'Case Notes', str(wav), str(out)], check=True)
    print(f'make_audio: {out.relative_to(REPO)}: {LOOP:.0f} s loop, {out.stat().st_size} bytes, '
          f'RMS {20 * np.log10(rms * min(10 ** (-20 / 20) / rms, 1)):.1f} dBFS')


def write_wav(path, data, sr):
    data = np.asarray(data)
    if data.ndim == 1:
        data = data[:, None]
    pcm = (np.clip(data, -1, 1) * 32767).astype('<i2')
    with wave.open(str(path), 'wb') as w:
        w.setnchannels(data.shape[1])
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())


# ---------------------------------------------------------------- effects (mono, SFX_SR)

def t_of(seconds, sr=SFX_SR):
    return np.arange(int(seconds * sr)) / sr


def fx_press():
    """A soft wooden tap with a short pitched tick: a pencil on the desk."""
    t = t_of(0.09)
    tick = np.sin(2 * np.pi * 1450 * t) * np.exp(-t * 90)
    knock = np.sin(2 * np.pi * 420 * t) * np.exp(-t * 60) * 0.7
    click = noise_burst(len(t), SFX_SR, 1500, 6000, 3) * np.exp(-t * 300) * 0.6
    return tick * 0.5 + knock + click


def fx_fapai():
    """Three card flicks: short paper swishes, each a little higher."""
    out = np.zeros(int(0.55 * SFX_SR))
    for i, at in enumerate((0.0, 0.15, 0.3)):
        t = t_of(0.18)
        x = noise_burst(len(t), SFX_SR, 1800 + i * 300, 7000, 10 + i)
        e = np.clip(t / 0.012, 0, 1) * np.exp(-t * 26)
        snap = noise_burst(len(t), SFX_SR, 3000, 9000, 20 + i) * np.exp(-((t - 0.06) / 0.004) ** 2) * 1.2
        s = (x * e + snap)
        j = int(at * SFX_SR)
        out[j:j + len(s)] += s[:len(out) - j]
    return out


def fx_lose():
    """A sinking minor phrase on piano and vibes, with a low soft cluster."""
    out = np.zeros(int(2.2 * SFX_SR))
    for at, m, inst, vel in ((0.0, 69, vibes, 0.5), (0.28, 68, vibes, 0.45), (0.56, 62, vibes, 0.5),
                             (0.56, 38, epiano, 0.5), (0.56, 45, epiano, 0.35), (0.56, 53, epiano, 0.3)):
        s = inst(midi_hz(m), 0.9, vel, SFX_SR)
        j = int(at * SFX_SR)
        out[j:j + len(s)] += s[:len(out) - j]
    return out


def fx_tielian():
    """Handcuffs: a rattle of small chain links, then the ratchet click of the cuff closing."""
    out = np.zeros(int(0.8 * SFX_SR))
    r = np.random.default_rng(5)
    for i in range(14):
        at = 0.02 + i * 0.03 + r.random() * 0.015
        t = t_of(0.12)
        s = np.zeros(len(t))
        for f in r.uniform(2500, 7500, 4):
            s += np.sin(2 * np.pi * f * t + r.random() * 6) * np.exp(-t * r.uniform(40, 80))
        s *= 0.25 * (1 - i / 20)
        j = int(at * SFX_SR)
        out[j:j + len(s)] += s[:len(out) - j]
    for k, at in enumerate((0.52, 0.56, 0.6)):
        t = t_of(0.08)
        s = noise_burst(len(t), SFX_SR, 2000, 8000, 40 + k) * np.exp(-t * 160) * 0.9
        s += np.sin(2 * np.pi * 1800 * t) * np.exp(-t * 120) * 0.4
        j = int(at * SFX_SR)
        out[j:j + len(s)] += s[:len(out) - j]
    return out


def fx_win():
    """A warm resolution: a rising D major 6/9 arpeggio on vibes over a soft piano chord."""
    out = np.zeros(int(2.6 * SFX_SR))
    for k, m in enumerate((62, 66, 69, 71, 76)):
        s = vibes(midi_hz(m), 1.2, 0.45, SFX_SR)
        j = int(k * 0.09 * SFX_SR)
        out[j:j + len(s)] += s[:len(out) - j]
    for m in (50, 57, 64, 66, 71):
        s = epiano(midi_hz(m), 1.4, 0.22, SFX_SR)
        j = int(0.36 * SFX_SR)
        out[j:j + len(s)] += s[:len(out) - j]
    return out


def fx_openbook():
    """A page turn: a slow rising paper swish, a soft thump as the page lands."""
    t = t_of(0.6)
    x = noise_burst(len(t), SFX_SR, 700, 6000, 60)
    e = np.exp(-((t - 0.22) / 0.11) ** 2)
    flutter = 1 + 0.5 * np.sin(2 * np.pi * 23 * t)
    thump = np.sin(2 * np.pi * 110 * t) * np.exp(-np.clip(t - 0.36, 0, None) * 30) * (t > 0.36) * 0.6
    return x * e * flutter * 0.8 + thump


def fx_crow():
    """Two caws: a nasal, rasping tone that falls in pitch, through two formants."""
    out = np.zeros(int(1.1 * SFX_SR))
    r = np.random.default_rng(9)
    for at, length, f0 in ((0.0, 0.32, 720), (0.42, 0.38, 680)):
        t = t_of(length)
        f = f0 * (1 + 0.12 * np.exp(-t * 12)) * (1 - 0.18 * t / length)
        phase = 2 * np.pi * np.cumsum(f) / SFX_SR
        saw = 2 * ((phase / (2 * np.pi)) % 1) - 1
        rasp = 1 + 0.6 * bandpass(r.standard_normal(len(t)), SFX_SR, 40, 180) * 8
        s = saw * np.clip(rasp, 0, 2)
        s = bandpass(s, SFX_SR, 900, 1900) * 1.4 + bandpass(s, SFX_SR, 2400, 3400) * 0.6
        e = np.clip(t / 0.02, 0, 1) * np.clip((length - t) / 0.08, 0, 1) ** 1.5
        j = int(at * SFX_SR)
        out[j:j + len(t)] += s * e
    return out


EFFECTS = {'UIPress': fx_press, 'UIFapai': fx_fapai, 'UILose': fx_lose, 'UITielian': fx_tielian,
           'UIWin': fx_win, 'UIOpenBook': fx_openbook, 'UIWuyajiao': fx_crow}


def loudness_db(x, sr):
    """Gated RMS after a high-pass (a rough stand-in for K-weighted loudness)."""
    x = bandpass(x, sr, 100, sr / 2.2)
    win = int(0.05 * sr)
    frames = [x[i:i + win] for i in range(0, max(1, len(x) - win), win // 2)]
    levels = np.array([np.sqrt(np.mean(f ** 2)) + 1e-9 for f in frames])
    gate = levels.max() * 10 ** (-20 / 20)
    active = levels[levels >= gate]
    return 20 * np.log10(np.sqrt(np.mean(active ** 2)))


def make_sfx(target_db=-18.0, peak=0.89):
    out_dir = MUSIC / 'Sfx'
    out_dir.mkdir(parents=True, exist_ok=True)
    report = []
    for name in SOUND_NAMES:
        x = EFFECTS[name]()
        x = x - np.mean(x)
        fade = min(len(x), int(0.01 * SFX_SR))
        x[-fade:] *= np.linspace(1, 0, fade)
        gain = 10 ** ((target_db - loudness_db(x, SFX_SR)) / 20)
        x = x * gain
        for _ in range(3):
            # Short clicks would clip at full loudness: round their peaks off, then match again.
            if np.max(np.abs(x)) > peak:
                x = peak * np.tanh(x / peak)
                x *= 10 ** ((target_db - loudness_db(x, SFX_SR)) / 20)
        if np.max(np.abs(x)) > 0.99:
            x *= 0.99 / np.max(np.abs(x))
        path = out_dir / f'{name}.wav'
        write_wav(path, x, SFX_SR)
        report.append(f'{name} {len(x) / SFX_SR:.2f}s {loudness_db(x, SFX_SR):.1f}dB')
    print('make_audio: effects: ' + ', '.join(report))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--only', choices=['bgm', 'sfx'])
    ap.add_argument('--wav-bgm', help='also keep the music as WAV here (for listening tests)')
    args = ap.parse_args()
    if args.only in (None, 'sfx'):
        make_sfx()
    if args.only in (None, 'bgm'):
        make_bgm(args.wav_bgm)
    return 0


if __name__ == '__main__':
    sys.exit(main())
