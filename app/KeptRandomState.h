#pragma once

// While it lives, std::rand and std::srand work on a state of their own, and the one before is
// put back when it ends. The audio libraries draw from and even reseed std::rand as they open
// a device (the PulseAudio client does as it connects), which the game's rolls come from: that
// would make a seeded game or a replay play differently on a machine with PulseAudio.
class KeptRandomState {
  public:
    KeptRandomState();
    ~KeptRandomState();
    KeptRandomState(const KeptRandomState&) = delete;
    KeptRandomState& operator=(const KeptRandomState&) = delete;

  private:
    alignas(8) char scratch[128];
    char* kept = nullptr;
};
