import { afterEach, describe, expect, it } from 'vitest';
import { forgetAlertOutput, playAlertChime } from './alertChime';

// Records what the chime asks of the audio output (there is no sound card here).
function recordingOutput(state: AudioContextState = 'running') {
  const log: string[] = [];
  let resumed = 0;
  const param = (name: string) => ({
    value: 0,
    setValueAtTime: (value: number, at: number) => log.push(`${name} ${value} @${at.toFixed(2)}`),
    exponentialRampToValueAtTime: (value: number, at: number) => log.push(`${name} → ${value} @${at.toFixed(2)}`),
  });
  const output = {
    state,
    currentTime: 10,
    destination: {},
    resume: async () => void (resumed += 1),
    createGain: () => ({ gain: param('gain'), connect: () => {} }),
    createOscillator: () => {
      const frequency = param('frequency');
      return {
        type: '',
        frequency,
        connect: () => {},
        start: (at: number) => log.push(`start ${frequency.value} @${at.toFixed(2)}`),
        stop: (at: number) => log.push(`stop @${at.toFixed(2)}`),
      };
    },
  };
  return { output: output as unknown as AudioContext, log, resumed: () => resumed };
}

afterEach(forgetAlertOutput);

describe('playAlertChime', () => {
  it('plays 880, 1175 and 880 Hz, 0.22 s apart, each rising in 20 ms and gone by 210 ms', () => {
    const { output, log } = recordingOutput();
    playAlertChime(() => output);
    expect(log.filter((line) => line.startsWith('start'))).toEqual(['start 880 @10.00', 'start 1175 @10.22', 'start 880 @10.44']);
    expect(log.slice(0, 5)).toEqual(['gain 0.0001 @10.00', 'gain → 0.35 @10.02', 'gain → 0.0001 @10.20', 'start 880 @10.00', 'stop @10.21']);
  });

  it('makes one output, wakes it when suspended, and stays silent when sound fails', () => {
    const { output, resumed } = recordingOutput('suspended');
    let made = 0;
    const factory = () => ((made += 1), output);
    playAlertChime(factory);
    playAlertChime(factory);
    expect(made).toBe(1);
    expect(resumed()).toBe(2);
    forgetAlertOutput();
    expect(() =>
      playAlertChime(() => {
        throw new Error('no audio device');
      }),
    ).not.toThrow();
  });
});
