// Making tweens: generic property tweens, object moves, scales, turns, shakes and paths,
// sequences, delayed calls, and killing a target's tweens.
//
// Contract (see TweenManager.h for the frame order):
// - A tween starts stepping in the tween phase of this frame (when made before it) or the next.
//   Its start value is read when it starts, after its delay; set the value first, then tween it.
// - Defaults: ease kDefaultEase (OutQuad), no delay, one pass, game time, no target for the
//   generic tweens and the object itself for the object tweens.
// - A tween keeps running while its target is inactive, and dies silently (no callback) once its
//   target is destroyed or being destroyed.
// - Object tweens given a null object log an error and return an empty handle.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace eg {

class Object;
class Component;

namespace tween {

// --- generic: any property, through a getter and a setter ---
Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// --- objects (the target is the object) ---
/// World position.
Tween move(Object* o, Vec3 end, float duration);
Tween localMove(Object* o, Vec3 end, float duration);
/// World y only; x and z stay free for other tweens.
Tween moveY(Object* o, float endY, float duration);
Tween localMoveY(Object* o, float endY, float duration);
/// Local scale on all three axes.
Tween scale(Object* o, float end, float duration);
Tween scale(Object* o, Vec3 end, float duration);
/// Local Euler rotation about z, in degrees, without wrapping (350 to 10 turns back 340 degrees).
Tween localRotateZ(Object* o, float degrees, float duration);
/// The y of a UI rectangle's anchored position.
Tween anchorPosY(Object* o, float endY, float duration);
/// Shakes the local position in x and y around where it stands: `vibrato` swings per second,
/// each up to `strength` per axis (shrinking to nothing over the run with fadeOut), turned from
/// the previous swing by 180 degrees give or take up to `randomness` degrees (0 to 180). The
/// offsets come from the cosmetic random stream and are added to the position, so other tweens
/// of the same position still act; the shake ends where it began. Its default ease is linear.
Tween shakePosition(Object* o, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakePosition(Object* o, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
/// Moves the world position along a Catmull-Rom curve from where the object stands (when the tween
/// starts) through each waypoint, at an even speed along the curve; `resolution` samples per
/// segment measure it. Repeated points are passed once.
Tween path(Object* o, std::vector<Vec3> waypoints, float duration, int resolution = 10);

// --- timing ---
/// An empty sequence; fill it in the same frame.
Sequence sequence();
/// Runs fn once after `seconds` of game time, or of real time with ignoreTimeScale. It has no
/// target unless one is set, so it survives scene loads; kill it through its handle or target.
Tween delayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

// --- killing ---
/// Kills the tweens and sequences whose target is `target`; with complete, each jumps to its end
/// and runs its completion callback first. Tweens inside sequences go only with their sequence.
/// Returns how many were killed. Safe to call from any callback, a tween's own included.
int kill(Object* target, bool complete = false);
int kill(Component* target, bool complete = false);
/// Top-level tweens and sequences running on the current engine.
int activeCount();
/// Of those, the ones whose target is `target`.
int countOn(const Object* target);
int countOn(const Component* target);

}  // namespace tween
}  // namespace eg
