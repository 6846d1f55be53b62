#pragma once

// Makes the two slow devices of the start at the same time: the audio device on a thread of its
// own, while the calling thread makes the shared OpenGL context (by far the longest step with
// software rendering). Both are then held until the process ends, so the Game's sound and picture
// members find them ready. Returns whether an audio device opened. Call it once, before the Game
// is made, inside a QuietAudio.
bool warmUpDevices();
