// Game time, real time and the time scale, as the current engine's frame loop advances them.
#pragma once

namespace eg {

struct Time {
    /// Scaled seconds of the current frame.
    static float deltaTime();
    /// Seconds of the current frame, not scaled.
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    /// The fixed physics step in game seconds (0.02).
    static float fixedDeltaTime();
    /// Game seconds since start (scaled).
    static double time();
    /// Real seconds since start (not scaled).
    static double realtimeSinceStartup();
    static long long frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace eg
