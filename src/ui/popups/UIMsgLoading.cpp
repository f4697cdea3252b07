#include "ui/popups/UIMsgLoading.h"

EG_COMPONENT(UIMsgLoading) { DescribeMsgWindow(type); }
