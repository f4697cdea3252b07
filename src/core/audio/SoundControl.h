// The game logic's front to the sound: effects, and the music of battles.
#pragma once

#include <string>

/// Static; forwards to the `Sound` component of the start object. Without one nothing plays.
class SoundControl {
  public:
    /// Plays an effect once; an empty name does nothing.
    static void PlaySFX(const std::string& clipName);
    /// Switches the music to the clip; the track goes on untouched when it is already the music.
    /// An empty name is a warning and changes nothing.
    static void PlayMapBgMusic(const std::string& clipName);
    /// Stops the music.
    static void StopBgMusic();
};
