// The alert chime for new online orders, table calls, approval requests and
// warnings: three short sine tones. One audio output serves every chime; a
// browser that refuses sound simply stays quiet.

export const CHIME_TONES_HZ = [880, 1175, 880] as const;
export const CHIME_TONE_GAP_S = 0.22;
const QUIET_GAIN = 0.0001;
const PEAK_GAIN = 0.35;
const RAMP_UP_S = 0.02;
const RAMP_DOWN_S = 0.2;
const TONE_STOP_S = 0.21;

type AudioOutputFactory = () => AudioContext;

const defaultOutput: AudioOutputFactory = () => new AudioContext();

let output: AudioContext | null = null;

function playTone(audio: AudioContext, frequency: number, start: number): void {
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.type = 'sine';
  oscillator.frequency.value = frequency;
  gain.gain.setValueAtTime(QUIET_GAIN, start);
  gain.gain.exponentialRampToValueAtTime(PEAK_GAIN, start + RAMP_UP_S);
  gain.gain.exponentialRampToValueAtTime(QUIET_GAIN, start + RAMP_DOWN_S);
  oscillator.connect(gain);
  gain.connect(audio.destination);
  oscillator.start(start);
  oscillator.stop(start + TONE_STOP_S);
}

export function playAlertChime(createOutput: AudioOutputFactory = defaultOutput): void {
  try {
    output ??= createOutput();
    // The system suspends idle outputs; resuming is allowed to fail quietly.
    if (output.state === 'suspended') output.resume().catch(() => {});
    const start = output.currentTime;
    CHIME_TONES_HZ.forEach((frequency, index) => playTone(output!, frequency, start + index * CHIME_TONE_GAP_S));
  } catch {
    // No sound available: the alert still shows on screen.
  }
}

// For tests that need a fresh output.
export function forgetAlertOutput(): void {
  output = null;
}
