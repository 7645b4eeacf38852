/*
 * Feeds one JSON record to both the sound and the guide service and checks the two switches and
 * the tutorial flag. Missing sections, sections of the wrong type and values that are not booleans
 * all give the defaults: both switches on, tutorial flag off.
 */
#include <gtest/gtest.h>

#include "service_test_support.h"
#include "services/guide_manager.h"
#include "services/sound_manager.h"

using nlohmann::json;

TEST(SaveSections, SwitchesAndTutorialFlagTakeTheirDefaultsWhenAbsent) {
    test_support::QuietLog quiet;
    struct Case {
        const char* record;
        bool bgm, sfx, tutorial;
    };
    for (const Case& c :
         {Case{R"({})", true, true, false},
          Case{R"({"settings": {"bgm_volume_switch": false}, "other": {"new_user_tutorial": true}})", false,
               true, true},
          Case{R"({"settings": 1, "other": []})", true, true, false},
          Case{R"({"settings": {"sfx_volume_switch": 0}, "other": {"new_user_tutorial": "yes"}})", true, true,
               false}}) {
        SoundManager sound;
        GuideManager guide;
        // Starting from the opposite of the expected value proves the load writes it: for an empty
        // record, music starts off and must end on.
        sound.set_bgm_volume_switch(!c.bgm);
        guide.set_is_new_user_tutorial(!c.tutorial);
        sound.apply_save_data_to_volume_switch(json::parse(c.record));
        guide.handle_save_data(json::parse(c.record));
        EXPECT_EQ(sound.get_bgm_volume_switch(), c.bgm) << c.record;
        EXPECT_EQ(sound.get_sfx_volume_switch(), c.sfx) << c.record;
        EXPECT_EQ(guide.get_is_new_user_tutorial(), c.tutorial) << c.record;
    }
}
