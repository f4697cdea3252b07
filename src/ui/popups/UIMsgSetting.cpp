#include "ui/popups/UIMsgSetting.h"

EG_COMPONENT(UIMsgSetting) { DescribeMsgWindow(type); }
