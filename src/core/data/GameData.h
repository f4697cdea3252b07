#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/data/UserFileData.h"
#include "platform/core/Task.h"
#include "platform/resources/Assets.h"

/// The live save records that every subsystem reads and changes, and the saving of them.
///
/// All static; main thread only. The live sub-records are shared by reference: code may keep
/// a record, but a `Reset`, a load or the daily reset replaces it with a new object.
class GameData {
  public:
    /// The root record written to the file; the live records are put into it before each write.
    static inline std::shared_ptr<UserFileData> userFileData = std::make_shared<UserFileData>();
    static inline std::shared_ptr<UserForeverData> userForeverData = std::make_shared<UserForeverData>();
    static inline std::shared_ptr<UserCardData> userCardData = std::make_shared<UserCardData>();
    static inline std::shared_ptr<UserTaskData> userTaskData = std::make_shared<UserTaskData>();
    static inline std::shared_ptr<UserDungeons> userDungeons = std::make_shared<UserDungeons>();
    /// Saved under the key "userTutorialDatas".
    static inline std::shared_ptr<TutorialDatas> tutorialDatas = std::make_shared<TutorialDatas>();
    /// Saved under the key "MarksDatas".
    static inline std::shared_ptr<MarksDatas> marksDatas = std::make_shared<MarksDatas>();

    /// Every sound clip of the sound folder by clip name.
    static inline std::map<std::string, std::shared_ptr<eg::AudioClip>> sfxClip;
    /// Every effect template of the effect folder by name.
    static inline std::map<std::string, std::shared_ptr<eg::Template>> vfx;
    /// Every unit template of the unit folder by name ("hp", "bubble", "unit").
    static inline std::map<std::string, std::shared_ptr<eg::Template>> templateDic;
    /// The UI localization table of the current language.
    static inline std::map<std::string, std::string> uiLocalization;

    /// `sfxClip` = every clip of the sound folder.
    static void LoadSFX();
    /// `templateDic` = the unit templates, then `vfx` = the effect templates.
    static void InitData();
    /// Loads the UI table of the current language into `uiLocalization`.
    static eg::Task<void> LoadCSV();
    /// Counts one watched rewarded ad: the ad counters, the task progress and the ad markers.
    static void AddAd();

    /// Fresh default records: a new root and new live records (separate objects from the
    /// root's own sub-records).
    static void Reset();

    /// Reads the save file into the records. With no file, or a file that cannot be read (it
    /// is moved aside), the records stay as they are and a line is logged. A sub-record the
    /// file gives as null leaves the live one in place.
    static void LoadUserFileData();

    /// The daily reset of the shop's ad counters and claims, the side-bar flags, the task chain
    /// and the daily markers. Saves nothing.
    static void NewDay();

    /// Stamps the live record with the current time as the moment of the save.
    static void StampSaveTime();

    /// Puts the six live records into `userFileData` and writes the file. False when nothing
    /// was written (logged by the writer; the old file stays).
    static bool WriteUserFileData();

    static float GetCoin();
    static void AddCoin(float coin);
    static int GetGem();
    static void AddGem(int gem);
    static int GetAdNum();
};
