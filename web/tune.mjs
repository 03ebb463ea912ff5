// The tunes on the audio context's own clock: every note of a tune is scheduled at once, as
// an oscillator started and stopped at its time, so the page being busy never makes one late.
// The same scheduling renders through an OfflineAudioContext for the tests.

const kLevel = 0.12;
const kFade = 0.004;  // seconds of fade at each end, so that no note clicks

// Schedules `events` (hertz, sounding seconds, silent seconds, ...) from `when` on; returns
// the oscillators and the time the tune ends.
export function scheduleTune(context, events, when) {
  const nodes = [];
  let at = when;
  for (let i = 0; i + 2 < events.length; i += 3) {
    const [hertz, sounding, silent] = [events[i], events[i + 1], events[i + 2]];
    if (hertz > 0 && sounding > 0) {
      const oscillator = new OscillatorNode(context, { type: 'square', frequency: hertz });
      const gain = new GainNode(context, { gain: 0 });
      const fade = Math.min(kFade, sounding / 4);
      gain.gain.setValueAtTime(0, at);
      gain.gain.linearRampToValueAtTime(kLevel, at + fade);
      gain.gain.setValueAtTime(kLevel, at + sounding - fade);
      gain.gain.linearRampToValueAtTime(0, at + sounding);
      oscillator.connect(gain).connect(context.destination);
      oscillator.start(at);
      oscillator.stop(at + sounding);
      nodes.push(oscillator);
    }
    at += sounding + silent;
  }
  return { nodes, end: at };
}

// The tune as samples, rendered by the same schedule without a sound card.
export async function renderTune(events, sampleRate = 48000) {
  let seconds = 0;
  for (let i = 0; i + 2 < events.length; i += 3) seconds += events[i + 1] + events[i + 2];
  const context = new OfflineAudioContext(1, Math.ceil((seconds + 0.05) * sampleRate), sampleRate);
  scheduleTune(context, events, 0);
  return (await context.startRendering()).getChannelData(0);
}
