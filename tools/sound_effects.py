"""The game's sound effects, each a recipe that returns a mono signal.

Short and punchy where a sound repeats fast (a shot must end before the next
shot restarts its channel), bright and bouncy everywhere else. Every recipe
takes a seeded random generator so the same build gives the same sound.
Built on sound_synth; single-threaded.
"""

import numpy as np

import sound_synth as s


def _blip(freq_from, freq_to, duration, rate, wave=s.pulse, width=0.5):
    f = s.sweep(freq_from, freq_to, duration)
    if wave is s.pulse:
        # Band-limited, or the square's edges alias into a harsh fizz.
        tone = s.lowpass(wave(f, duration, width), 7000.0)
    else:
        tone = wave(f, duration)
    return tone * s.decay_env(duration, rate)


def _notes(freqs, step, each, wave=s.triangle, rate=12.0):
    """A quick run of notes, `step` seconds apart, each ringing `each` s."""
    parts = [(i * step, s.lowpass(wave(f, each), 7000.0) * s.decay_env(each, rate))
             for i, f in enumerate(freqs)]
    return s.mix(*parts)


def _chime(freq, duration, rate=6.0):
    return s.fm(freq, duration, 3.5, 1.8, index_decay=8.0) * s.decay_env(duration, rate)


def _puff(duration, rng, cutoff, rate):
    return s.lowpass(s.noise(duration, rng), cutoff) * s.decay_env(duration, rate, attack=0.004)


def _whoosh(duration, rng, low, high, peak=0.5):
    """Band of noise whose centre glides low-high-low with a swell at `peak`."""
    n = s.length(duration)
    x = np.linspace(0.0, 1.0, n)
    bell = np.exp(-((x - peak) / 0.22) ** 2)
    cutoff = low + (high - low) * bell
    body = s.resonant_lowpass(s.noise(duration, rng), cutoff, 0.6)
    return s.fade_out(s.highpass(body, 150.0) * bell, 0.02)


def splash_rollover(rng):
    return _blip(2600, 3200, 0.06, 60.0, s.sine) + 0.3 * _blip(5200, 6400, 0.06, 80.0, s.sine)


def splash_click(rng):
    return s.mix((0, _blip(1200, 900, 0.06, 50.0, width=0.3)),
                 (0.045, _blip(1800, 1800, 0.09, 40.0, s.triangle)))


def orbanex_slide(rng):
    return _whoosh(0.5, rng, 300.0, 4500.0, 0.45)


def _swish(rng, high, peak):
    return _whoosh(0.32, rng, 500.0, high, peak)


def swish01(rng):
    return _swish(rng, 5000.0, 0.35)


def swish02(rng):
    return _swish(rng, 3800.0, 0.45)


def swish03(rng):
    return _swish(rng, 6500.0, 0.3)


def button(rng):
    return s.mix((0, _blip(900, 600, 0.07, 45.0, s.sine)),
                 (0, 0.4 * _blip(1800, 1200, 0.03, 90.0, width=0.25)))


def quit_tune(rng):
    return _notes([784, 659, 523, 392], 0.14, 0.3, s.pulse, 10.0) * 0.8


def switch_sound(rng):
    def click(f):
        return _puff(0.02, rng, 6000.0, 200.0) + 0.6 * _blip(f, f, 0.02, 150.0, s.sine)
    return s.mix((0, click(2000)), (0.05, click(1500)))


def switch_pause(rng):
    return s.mix((0, _blip(660, 660, 0.14, 20.0, s.triangle)),
                 (0.12, _blip(440, 440, 0.18, 16.0, s.triangle)))


def sound_on(rng):
    return _notes([523, 659, 784, 1047], 0.07, 0.2, s.pulse, 16.0)


def sound_off(rng):
    return _notes([1047, 784, 659, 523], 0.07, 0.2, s.pulse, 16.0)


def tavik_shoot(rng):
    return _blip(1500, 420, 0.11, 25.0, width=0.25) + 0.2 * _puff(0.11, rng, 5000.0, 60.0)


def xtraweapon01(rng):
    a = _blip(1900, 700, 0.09, 30.0, width=0.3)
    b = _blip(1950, 720, 0.09, 30.0, width=0.5)
    return a + 0.7 * b


def xtraweapon02(rng):
    zap = s.fm(s.sweep(300, 1400, 0.35), 0.35, 2.01, 4.0) * s.decay_env(0.35, 7.0)
    crackle = (rng.random(s.length(0.35)) < 0.04) * rng.uniform(-1, 1, s.length(0.35))
    crackle = s.highpass(crackle, 2000.0) * s.decay_env(0.35, 6.0)
    return zap + 1.5 * crackle


def xtraweapon03(rng):
    return _blip(600, 1700, 0.13, 18.0, s.sine) + 0.3 * _blip(1200, 3400, 0.13, 25.0, s.triangle)


def xtraweapon04(rng):
    return s.mix((0, _blip(1000, 450, 0.06, 45.0, width=0.5)), (0, 0.3 * _puff(0.05, rng, 7000.0, 90.0)))


def bubble_hit(rng):
    return s.mix((0, _blip(900, 1700, 0.07, 45.0, s.sine)), (0, 0.15 * _puff(0.03, rng, 6000.0, 120.0)))


def bubble_explode(rng):
    pop = _blip(700, 140, 0.3, 14.0, s.sine)
    burst = _puff(0.25, rng, 2500.0, 22.0)
    bubbles = s.mix(*[(0.04 + 0.05 * i, 0.4 * _blip(f, f * 1.6, 0.05, 60.0, s.sine))
                      for i, f in enumerate(rng.uniform(800, 1600, 4))])
    return s.mix((0, pop), (0, 0.8 * burst), (0, bubbles))


def toxic_explode(rng):
    fizz = s.highpass(s.noise(0.45, rng), 3000.0) * s.decay_env(0.45, 8.0)
    pop = _blip(400, 90, 0.2, 16.0, s.sine)
    gurgle = s.mix(*[(0.05 + 0.06 * i, 0.35 * _blip(f, f * 0.6, 0.06, 40.0, s.sine))
                     for i, f in enumerate(rng.uniform(300, 700, 5))])
    return s.mix((0, 0.6 * fizz), (0, pop), (0, gurgle))


def _boing(base, duration, depth):
    t = s.timeline(duration)
    f = base * (1.0 + depth * np.exp(-9.0 * t) * np.sin(2 * np.pi * 14.0 * t)) * (1 + 0.6 * t)
    return s.triangle(f, duration) * s.decay_env(duration, 10.0)


def projectile_bounce(rng):
    return _boing(700, 0.17, 0.25)


def bubble_repulsion(rng):
    return _boing(260, 0.35, 0.45) + 0.3 * _boing(520, 0.35, 0.45)


def spark_explode(rng):
    n = s.length(0.45)
    crackle = (rng.random(n) < 0.08) * rng.uniform(-1, 1, n)
    crackle = s.highpass(crackle, 1500.0) * s.decay_env(0.45, 5.0)
    buzz = s.saw(s.sweep(120, 60, 0.45), 0.45) * s.decay_env(0.45, 9.0)
    flash = _puff(0.15, rng, 8000.0, 30.0)
    return s.mix((0, 2.0 * crackle), (0, 0.5 * s.lowpass(buzz, 2500.0)), (0, flash))


def special_shield(rng):
    chord = s.mix(*[(i * 0.06, _chime(f, 0.55, 6.0)) for i, f in enumerate([523, 659, 784, 1047, 1319])])
    shimmer = s.sine(s.sweep(400, 2400, 0.6), 0.6) * s.envelope(0.6, 0.2, 0.1, 0.5, 0.3)
    return s.mix((0, chord), (0, 0.3 * shimmer))


def eggrelease(rng):
    return s.mix((0, _blip(500, 160, 0.14, 20.0, s.sine)), (0, 0.2 * _puff(0.05, rng, 1500.0, 80.0)))


def eggbonus(rng):
    cluck = s.mix((0, _blip(900, 1300, 0.08, 30.0, width=0.3)), (0.1, _blip(900, 1400, 0.08, 30.0, width=0.3)))
    run = _notes([659, 784, 1047, 1319], 0.08, 0.3, s.pulse, 9.0)
    return s.mix((0, 0.7 * cluck), (0.22, run))


def eggplosion(rng):
    return s.mix((0, _puff(0.4, rng, 1800.0, 10.0)), (0, 0.7 * _blip(300, 80, 0.25, 15.0, s.sine)))


def special_shockwave(rng):
    boom = s.sine(s.sweep(110, 32, 1.1, 0.5), 1.1) * s.decay_env(1.1, 3.5)
    rumble = s.lowpass(s.noise(1.1, rng), 500.0) * s.decay_env(1.1, 3.0, attack=0.01)
    crack = _puff(0.12, rng, 6000.0, 30.0)
    return s.soft_clip(s.mix((0, boom), (0, 1.5 * rumble), (0, 0.5 * crack)), 2.0)


def ghost_appears(rng):
    t = s.timeline(0.9)
    f = s.sweep(300, 900, 0.9) * (1 + 0.03 * np.sin(2 * np.pi * 6 * t))
    tone = s.sine(f, 0.9) + 0.3 * s.sine(f * 1.5, 0.9)
    return s.echo(tone * s.envelope(0.9, 0.3, 0.1, 0.8, 0.4), 0.12, 0.3, 2)[:s.length(1.0)]


def ghost_destroyed(rng):
    fall = s.mix(*[(i * 0.05, _chime(f, 0.4, 8.0)) for i, f in enumerate([1568, 1319, 1047, 784, 659])])
    return s.mix((0, fall), (0, 0.5 * _puff(0.3, rng, 4000.0, 14.0)))


def bonus_appears(rng):
    return _notes([1047, 1319, 1568], 0.05, 0.25, s.triangle, 14.0)


def bonus_eat(rng):
    a = s.lowpass(s.pulse(988, 0.07, 0.5), 7000.0) * s.envelope(0.07, 0.002, 0.02, 0.8, 0.01)
    b = s.lowpass(s.pulse(1319, 0.25, 0.5), 7000.0) * s.decay_env(0.25, 12.0)
    return 0.7 * s.mix((0, a), (0.07, b))


def bonus_star(rng):
    pings = [(0.05 * i, _chime(f, 0.35, 10.0)) for i, f in enumerate(rng.uniform(1500, 3200, 10))]
    return s.mix(*pings)


def special_bonus(rng):
    return s.mix((0, _chime(1760, 0.12, 25.0)), (0.05, _chime(2637, 0.2, 18.0)))


def freeze(rng):
    chimes = s.mix(*[(0.07 * i, _chime(f, 0.6, 5.0)) for i, f in enumerate(rng.uniform(2000, 4200, 9))])
    frost = s.highpass(s.noise(1.2, rng), 5000.0) * s.envelope(1.2, 0.05, 0.3, 0.3, 0.8)
    crack = _puff(0.08, rng, 8000.0, 50.0)
    return s.mix((0, chimes), (0, 0.5 * frost), (0, 0.8 * crack))


def timer_last5seconds(rng):
    return s.sine(1320, 0.18) * s.envelope(0.18, 0.003, 0.05, 0.6, 0.05) + \
        0.2 * s.sine(2640, 0.18) * s.decay_env(0.18, 20.0)


def clock_alarm(rng):
    """Two bells hit in turn by a fast hammer, like a wind-up alarm clock."""
    strikes = []
    for i in range(int(2.4 / 0.05)):
        strikes.append((i * 0.05, _chime(2100 if i % 2 else 2350, 0.15, 25.0) * 0.6))
    ring = s.mix(*strikes)
    return s.fade_out(ring[:s.length(2.5)], 0.15)


def timer_timeover(rng):
    def wah(f0, d):
        tone = s.lowpass(s.saw(s.sweep(f0, f0 * 0.94, d), d), 1600.0)
        return tone * s.envelope(d, 0.02, 0.1, 0.7, 0.15)
    return s.mix((0, wah(392, 0.3)), (0.32, wah(370, 0.3)), (0.64, wah(349, 0.55)))


def evilmotts_shoot(rng):
    thoom = _blip(320, 70, 0.3, 12.0, s.sine)
    return s.mix((0, thoom), (0, 0.4 * _puff(0.1, rng, 2500.0, 35.0)))


def holeopen(rng):
    t = s.timeline(0.8)
    f = s.sweep(80, 300, 0.8) * (1 + 0.15 * np.sin(2 * np.pi * 9 * t))
    swirl = s.lowpass(s.saw(f, 0.8), 1200.0) * s.envelope(0.8, 0.15, 0.1, 0.8, 0.3)
    return s.mix((0, swirl), (0, 0.3 * _whoosh(0.8, rng, 200.0, 1800.0, 0.6)))


def holeclose(rng):
    shut = s.lowpass(s.saw(s.sweep(280, 60, 0.35), 0.35), 1000.0) * s.decay_env(0.35, 8.0)
    return s.mix((0, shut), (0.28, 0.6 * _blip(200, 60, 0.12, 30.0, s.sine)))


def berserk_on(rng):
    t = s.timeline(1.0)
    growl = s.saw(s.sweep(60, 140, 1.0) * (1 + 0.05 * np.sin(2 * np.pi * 25 * t)), 1.0)
    growl = s.soft_clip(s.lowpass(growl, 1400.0) * 2.0, 2.5) * s.envelope(1.0, 0.05, 0.2, 0.8, 0.3)
    rise = s.pulse(s.sweep(200, 1600, 1.0, 1.5), 1.0, 0.3) * s.envelope(1.0, 0.3, 0.1, 0.6, 0.3)
    return s.mix((0, growl), (0, 0.3 * s.lowpass(rise, 4000.0)))


def berserk_off(rng):
    fall = s.pulse(s.sweep(1400, 150, 0.9, 0.7), 0.9, 0.3) * s.envelope(0.9, 0.01, 0.2, 0.6, 0.4)
    return s.mix((0, 0.5 * s.lowpass(fall, 3500.0)), (0.6, _puff(0.35, rng, 3000.0, 12.0)))


def funny_eat_burp(rng):
    """A low, wobbly burp: a buzzing saw through a moving vowel filter."""
    d = 0.7
    t = s.timeline(d)
    f = s.sweep(110, 75, d) * (1 + 0.08 * np.sin(2 * np.pi * 11 * t))
    buzz = s.saw(f, d) + 0.3 * s.noise(d, rng)
    vowel = s.resonant_lowpass(buzz, 500 + 300 * np.sin(np.pi * t / d), 0.7)
    return vowel * s.envelope(d, 0.03, 0.1, 0.8, 0.25)


EFFECTS = {f.__name__: f for f in (
    splash_rollover, splash_click, orbanex_slide, swish01, swish02, swish03, button,
    switch_sound, switch_pause, sound_on, sound_off, tavik_shoot, xtraweapon01,
    xtraweapon02, xtraweapon03, xtraweapon04, bubble_hit, bubble_explode, toxic_explode,
    projectile_bounce, bubble_repulsion, spark_explode, special_shield, eggrelease,
    eggbonus, eggplosion, special_shockwave, ghost_appears, ghost_destroyed,
    bonus_appears, bonus_eat, bonus_star, special_bonus, freeze, timer_last5seconds,
    clock_alarm, timer_timeover, evilmotts_shoot, holeopen, holeclose, berserk_on,
    berserk_off, funny_eat_burp)}
EFFECTS["quit"] = quit_tune
