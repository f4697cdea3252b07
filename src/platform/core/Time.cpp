// The Time facade reads and sets the current engine's clocks.
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eg {

// Reads as the fixed step, 0.02, while physics steps run, since the frame loop swaps it in and
// restores it afterwards.
float Time::deltaTime() { return Engine::current().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::current().unscaledDeltaTime; }
float Time::timeScale() { return Engine::current().timeScale; }
// A negative scale becomes 0, so game time never runs backwards; the new scale counts from the
// next frame's delta.
void Time::setTimeScale(float s) { Engine::current().timeScale = std::max(0.0f, s); }
float Time::fixedDeltaTime() { return Engine::current().fixedDeltaTime; }
double Time::time() { return Engine::current().gameTime; }
// Sampled once per frame and not capped, so a 2 s stall counts in full here but adds at most 1/3 s
// to the deltas.
double Time::realtimeSinceStartup() { return Engine::current().realTime; }
long long Time::frameCount() { return Engine::current().scene().frameCount; }
int Time::targetFrameRate() { return Engine::current().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Engine::current().targetFrameRate = fps; }

}  // namespace eg
