// The engine-side half of GameData: the asset dictionaries and the localization table.
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/framework/AppHooks.h"
#include "core/localization/CSVLoader.h"

void GameData::LoadSFX() { sfxClip = GameAsset::GetSfx(); }

void GameData::InitData() {
    templateDic = GameAsset::GetUnitTemplates();
    vfx = GameAsset::GetVfx();
}

eg::Task<void> GameData::LoadCSV() { uiLocalization = co_await CSVLoader::LoadLocalizationUI(); }

void GameData::AddAd() {
    userForeverData->AdNum += 1;
    marksDatas->adnum += 1;
    AppHooks::Run(AppHooks::adWatched);
}
