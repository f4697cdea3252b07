#pragma once

#include "core/framework/CustomEventArgs.h"

/// A tab-bar payload with no fields; nothing builds one.
class UIbottomArgs : public CustomEventArgs {};
