// What the UI's layout pass does each frame with the components that take part in it; each such
// class tags itself in its constructor (Component::layoutJob).
#pragma once

namespace eg::ui {

enum LayoutJob : unsigned char {
    kNoLayoutJob = 0,
    kArrangeChildren = 1,  // a LayoutGroup places its children
    kShowFill = 2,         // a Slider moves its fill to its value
    kClampContent = 3,     // a ScrollRect brings its content back within bounds
    kFollowRoot = 4,       // a Canvas inside another takes its root's scale
};

}  // namespace eg::ui
