// Every popup request reaches the window of its kind, with the payload that window reads.
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "core/framework/EventName.h"
#include "core/framework/UIEndwarArgs.h"
#include "ui/popups/MsgManager.h"
#include "ui/popups/UIMsg.h"
#include "ui/popups/UIMsgFormSide.h"
#include "ui/popups/UIMsgGeneBank.h"
#include "ui/popups/UIMsgLoading.h"
#include "ui/popups/UIMsgTotalBoosts.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Each request made through MsgManager is expected to send one EVENT_MESSAGE_UI payload and to
// open the matching window under the "msg" layer. The listener Record keeps the newest payload in
// the static held by Last(), and the tests compare it with the kind and fields they asked for. The
// parametrised test checks kind and window for a table of requests; the plain test then casts the
// payload to its derived types and reads their fields. No frame is driven between a request and
// its checks, so the message and the window must both act inside the call.
std::shared_ptr<UIMsgArgs>& Last() {
    static std::shared_ptr<UIMsgArgs> last;
    return last;
}
void Record(std::shared_ptr<UIMsgArgs> e) { Last() = std::move(e); }

struct RequestCase {
    const char* name;
    std::function<void(MsgManager&)> request;
    EnumType::MsgType kind;
    /// The window that opens; "" when none does.
    const char* window;
};

// The parameter supplies the request to make, while the fixture supplies the listener that catches
// its payload.
class PopupRequests : public UiScene, public ::testing::WithParamInterface<RequestCase> {
  protected:
    void SetUp() override {
        UiScene::SetUp();
        // The static outlives a single test. Without this reset, a request that sent nothing would
        // still find the payload of an earlier test and pass the null check. It comes after the
        // base set-up, so nothing recorded during that step remains either.
        Last().reset();
        EventManagerCustom::StartListening<UIMsgArgs>(EventName::EVENT_MESSAGE_UI,
                                                      EventListener<UIMsgArgs>(&Record));
    }
};

TEST_P(PopupRequests, OpenTheWindowOfTheirKind) {
    const RequestCase& c = GetParam();
    c.request(*MsgManager::Instance());
    // This must be an ASSERT: it leaves the test before the next line dereferences a null payload.
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->type, c.kind);
    eg::Object* layer = Ui("msg");
    // The loop covers the whole layer, so a second window left open fails as surely as the right
    // one staying shut. With "" as the window no child name matches, and each child must be
    // inactive.
    for (int i = 0; i < layer->childCount(); ++i) {
        eg::Object* child = layer->child(i);
        EXPECT_EQ(child->activeSelf(), child->name() == c.window) << child->name();
    }
}

using M = EnumType::MsgType;
// The two Loading rows pass typed nulls to pick the sprite or the object overload; both lead to
// the same kind and window. The last lambda turns the row's name into the test name, so names must
// be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Requests, PopupRequests,
    ::testing::Values(
        RequestCase{"Tip", [](MsgManager& m) { m.OnTips("ad/NoAD"); }, M::Top, "msg_top"},
        RequestCase{"Endwar", [](MsgManager& m) { m.Endwar(12, true, false); }, M::Endwar, "msg_endwar"},
        RequestCase{"LoadingSprites",
                    [](MsgManager& m) { m.Loading(1, std::shared_ptr<eg::Sprite>(), nullptr, nullptr); },
                    M::Loading, "msg_loading"},
        RequestCase{"LoadingObjects",
                    [](MsgManager& m) { m.Loading(1, static_cast<eg::Object*>(nullptr), nullptr, nullptr); },
                    M::Loading, "msg_loading"},
        RequestCase{"Details", [](MsgManager& m) { m.Upgrades(nullptr); }, M::Details, "msg_details"},
        RequestCase{"GetCard", [](MsgManager& m) { m.GetCard({}); }, M::GetCard, "msg_getcard"},
        RequestCase{"AdGetCoin", [](MsgManager& m) { m.AdGetCoin(); }, M::AdGetCoin, "msg_adgetcoin"},
        RequestCase{"FromSide", [](MsgManager& m) { m.FromSide(); }, M::FormSide, "msg_from_side"},
        RequestCase{"EndDungeons", [](MsgManager& m) { m.EndDungeons(); }, M::EngDungeons, "msg_enddungeons"},
        RequestCase{"Setting", [](MsgManager& m) { m.OpenSetting(); }, M::GoSetting, "msg_setting"},
        RequestCase{"TotalBoosts", [](MsgManager& m) { m.OpenShowTotalBoosts(1, 2); }, M::TotalBoosts,
                    "msg_totalboosts"},
        RequestCase{"AllRaceHasNoWindow", [](MsgManager& m) { m.OpenAllRace(); }, M::AllRace, ""},
        RequestCase{"GeneBank", [](MsgManager& m) { m.OpenGeneBank(); }, M::GeneBank, "msg_genebank"}),
    [](const auto& info) { return std::string(info.param.name); });

using PopupPayloads = PopupRequests;

// The alias lets a plain TEST_F borrow the parametrised fixture. That works as long as the body
// does not call GetParam, which has no value here.
TEST_F(PopupPayloads, CarryTheFieldsTheirWindowsRead) {
    auto& m = *MsgManager::Instance();
    m.Endwar(250, true, true);
    // Last() holds the base type. The cast gives null when the request sent another payload type,
    // and the ASSERT then stops the test before the fields are read.
    auto endwar = std::dynamic_pointer_cast<UIEndwarArgs>(Last());
    ASSERT_NE(endwar, nullptr);
    EXPECT_FLOAT_EQ(endwar->getCoin, 250);
    EXPECT_TRUE(endwar->iswin);
    EXPECT_TRUE(endwar->pass);

    // The flag is set before the request because the payload is expected to carry the save's value
    // as it stands at the call.
    GameData::userForeverData->isAllow = true;
    m.FromSide();
    auto side = std::dynamic_pointer_cast<UIMsgFormSideArgs>(Last());
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->isAllow);

    // Two different values show a swap of attack and health, and both are exact in binary.
    m.OpenShowTotalBoosts(0.25f, 0.5f);
    auto boosts = std::dynamic_pointer_cast<UIMsgTotalBoostsArgs>(Last());
    ASSERT_NE(boosts, nullptr);
    EXPECT_FLOAT_EQ(boosts->atk, 0.25f);
    EXPECT_FLOAT_EQ(boosts->hp, 0.5f);

    bool ran = false;
    // The sprite pointer is empty, yet isSprite must be true: the flag follows the overload
    // called, not the pointer.
    m.Loading(2.5f, std::shared_ptr<eg::Sprite>(), nullptr, [&ran] { ran = true; });
    auto load = std::dynamic_pointer_cast<UIloadArgs>(Last());
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isSprite);
    EXPECT_FLOAT_EQ(load->time, 2.5f);
    // The action is run by hand instead of waiting out the 2.5 seconds. It refers to the local
    // flag, so it may run only while this test is active.
    load->action();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ui_test
