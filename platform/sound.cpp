/*
 * Records every tone, rings unless silent or quiet, then waits.
 */
#include "platform/sound.h"

#include "platform/platform.h"

void Sound::sound(int frequency, int ms) {
  played.push_back(Tone{frequency, ms});
  if (frequency > 0 && !quiet) platform_.backend.bell();
  platform_.clock.delay(ms);
}
