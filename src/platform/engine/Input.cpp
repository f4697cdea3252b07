/*
 * Looks a key name up among the presses gathered this frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace eg {

bool Input::keyDown(const std::string& key) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

}  // namespace eg
