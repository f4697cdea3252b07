/*
 * Passes start-up on to the top bar and then the tab bar; hiding and showing afterwards affect the
 * tab bar alone, so the top bar stays visible.
 */
#include "ui/root/UIMain.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "ui/root/UIBottom.h"
#include "ui/root/UITop.h"

EG_COMPONENT(UIMain) { type.field("uiTop", &UIMain::uiTop).field("uiBottom", &UIMain::uiBottom); }

void UIMain::Init() {
    if (uiTop) uiTop->Init();
    if (uiBottom) uiBottom->Init();
}

void UIMain::OpenPanle() { HideUI(); }

void UIMain::HideUI() {
    if (uiBottom) uiBottom->object().setActive(false);
}

void UIMain::Show() {
    if (uiBottom) uiBottom->object().setActive(true);
}
