#pragma once
// The records of one case, read from a case object of Scripts/Config/LevelConfig.json.
// Reading never fails: missing keys take their defaults, malformed elements are reported and handled.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/puzzle_kind.h"

struct LevelConfigData {
    // A character card.
    struct JueseData {
        std::string juese_name;
        std::string juese_set_1;
        std::string juese_set_2;

        explicit JueseData(std::string juese_name = "", std::string juese_set_1 = "",
                           std::string juese_set_2 = "");
        static JueseData from_dict(const nlohmann::json& data);
        bool operator==(const JueseData&) const = default;
    };

    // A place card.
    struct DidianData {
        std::string didian_name;
        std::string didian_set_1;
        std::string didian_set_2;

        explicit DidianData(std::string didian_name = "", std::string didian_set_1 = "",
                            std::string didian_set_2 = "");
        static DidianData from_dict(const nlohmann::json& data);
        bool operator==(const DidianData&) const = default;
    };

    // A weapon card.
    struct WuqiData {
        std::string wuqi_name;
        std::string wuqi_set_1;
        std::string wuqi_set_2;

        explicit WuqiData(std::string wuqi_name = "", std::string wuqi_set_1 = "",
                          std::string wuqi_set_2 = "");
        static WuqiData from_dict(const nlohmann::json& data);
        bool operator==(const WuqiData&) const = default;
    };

    // A motive card: no name, one line.
    struct DongjiData {
        std::string dongji_set_1;

        explicit DongjiData(std::string dongji_set_1 = "");
        static DongjiData from_dict(const nlohmann::json& data);
        bool operator==(const DongjiData&) const = default;
    };

    // An evidence page: its kind (0 cause of death, 1 clue, 2 extra hint, 3 puzzle, 4-6 characters).
    struct ZhengjuData {
        int id = 0;
        std::string text;

        explicit ZhengjuData(int id = 0, std::string text = "");
        static ZhengjuData from_dict(const nlohmann::json& data);
        bool operator==(const ZhengjuData&) const = default;
    };

    // A dialogue line; the speaker code is kept as text whatever its JSON type.
    struct DuihuaData {
        std::string duihua;
        std::string duihua_id;

        explicit DuihuaData(std::string duihua = "", std::string duihua_id = "");
        static DuihuaData from_dict(const nlohmann::json& data);
        bool operator==(const DuihuaData&) const = default;
    };

    // One case.
    struct LevelData {
        int id = 0;
        int nandu = 0;
        int answer_id = 0;
        int different_clues_num = 0;
        std::string previously_on;
        std::vector<JueseData> juese_list;
        std::vector<DidianData> didian_list;
        std::vector<WuqiData> wuqi_list;
        std::vector<DongjiData> dongji_list;
        std::vector<ZhengjuData> zhengju_data_list;  // the well-formed evidence items only
        std::vector<std::string> zhengju_list;       // one entry per evidence element
        std::vector<int> zhengju_list_id;            // parallel to zhengju_list
        std::string death_cause;
        std::string title;
        std::vector<int> zhengxiong_list;
        std::vector<DuihuaData> duihua_list;
        std::string yiyan_tips;
        // The digits of the case's combination lock ("mitiPassword"); empty for other cases.
        std::vector<int> miti_password;
        // The case's mini-puzzle ("mitiKind"); NONE for a case without one.
        PuzzleKind miti_kind = PuzzleKind::NONE;

        LevelData() = default;
        static LevelData from_dict(const nlohmann::json& data);
        bool operator==(const LevelData&) const = default;
    };
};

using LevelData = LevelConfigData::LevelData;
using JueseData = LevelConfigData::JueseData;
using DidianData = LevelConfigData::DidianData;
using WuqiData = LevelConfigData::WuqiData;
using DongjiData = LevelConfigData::DongjiData;
using ZhengjuData = LevelConfigData::ZhengjuData;
using DuihuaData = LevelConfigData::DuihuaData;
