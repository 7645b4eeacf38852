// The reward contract and the advertising side of AdsManager, on recording plugins.
#include <gtest/gtest.h>

#include "ads_test_support.h"
#include "engine/canvas_item.h"
#include "engine/color_rect.h"

using ads_test::Bridge;
namespace ads = platform::ads;

// Both plugins are registered, so only the platform name can be what keeps AdsManager from using
// them. Even the log stays free of plugin messages, because no search is made whose failure could
// be reported.
TEST(AdsReward, OffAndroidNothingIsSetUpAndNothingIsAsked) {
    Bridge b("Windows");
    b.account = b.add_account();
    b.ad = b.add_ads();
    b.listen();
    b.start();
    b.ads->show_ads("免扣除重试");
    b.ads->report_level(3);
    b.ads->show_input_block();
    // Two frames give work put off to the end of a frame the chance to run, so that the missing
    // layer is a real result and not one looked for too early.
    b.frames(2);
    EXPECT_EQ(b.tree.root()->find(AdsManager::INPUT_BLOCK_LAYER), nullptr);
    EXPECT_TRUE(b.account->calls.empty());
    EXPECT_TRUE(b.ad->calls.empty());
    EXPECT_TRUE(b.verified.empty() && b.failed.empty());
    EXPECT_EQ(b.ads->get_open_id(), "");
    EXPECT_EQ(b.ads->get_remaining_time(), 0);
    EXPECT_FALSE(b.log.contains("plugin"));
}

TEST(AdsReward, TheInputBlockIsMadeAtTheEndOfTheFrameTransparentAndHidden) {
    Bridge b;
    // Calls AdsManager directly because Bridge::start also steps a frame, which would already have
    // made the block.
    b.ads->start();
    EXPECT_EQ(b.ads->input_block(), nullptr);  // not before the end of the frame
    b.frames(1);
    auto* layer = dynamic_cast<eng::CanvasLayer*>(b.tree.root()->find(AdsManager::INPUT_BLOCK_LAYER));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->layer(), 1000);
    EXPECT_EQ(layer->parent(), b.tree.root());
    auto* rect = dynamic_cast<eng::ColorRect*>(b.ads->input_block());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->name(), "InputBlockNode");
    // Alpha 0 keeps the game visible under the block, while the STOP filter makes the rectangle
    // take the mouse input. It therefore has an effect only while it is visible, which is why it
    // starts hidden.
    EXPECT_EQ(rect->color().a, 0.0f);
    EXPECT_EQ(rect->mouse_filter(), eng::MouseFilter::STOP);
    EXPECT_FALSE(rect->is_visible());
    EXPECT_EQ(layer->child_count(), 1);
}

// Reward callback codes after a request for "ctx": the events, when they went out, and the block.
TEST(AdsReward, RewardCallbackCodes) {
    // The block and the events are described separately since they don't go together: a closed
    // advertisement lowers the block without raising any event.
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> callbacks;
        int verified_after;  // index of the callback after which ad_reward_verify went out, -1 none
        bool failed;
        bool block_up;
        const char* log;
    };
    // A reward needs both the confirmation 207 and the closing 204, in either order. In the first
    // two cases the event goes out at index 1, with the second half. Codes 500 and 208 end the
    // request as failed, 200 to 203 leave it running, and an unknown code is only logged.
    const std::vector<Case> cases = {
        {"confirmed then closed", {{207, "ok"}, {204, ""}}, 1, false, false, "AdsManager: 广告关闭"},
        {"closed then confirmed",
         {{204, ""}, {207, "ok"}},
         1,
         false,
         false,
         "AdsManager: 奖励验证通过, context=ctx, msg=ok"},
        {"closed, never confirmed", {{204, ""}}, -1, false, false, "AdsManager: 广告关闭"},
        {"load failed 500", {{500, "no fill"}}, -1, true, false, "获取广告失败: no fill"},
        {"load failed 208", {{208, "timeout"}}, -1, true, false, "获取广告失败: timeout"},
        {"loaded, playing, shown, clicked",
         {{200, ""}, {201, ""}, {202, ""}, {203, ""}},
         -1,
         false,
         true,
         "AdsManager: 广告点击"},
        {"confirmed while still on screen",
         {{202, ""}, {207, "ok"}},
         -1,
         false,
         true,
         "AdsManager: 广告展示"},
        {"unknown code", {{999, "odd"}}, -1, false, true, "未知广告回调 code: 999, message: odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bridge b;
        b.start_ready();
        b.listen();
        b.ads->show_ads("ctx");
        // The block has to be up before the callbacks start. Otherwise a lowered block at the end
        // would not show that a callback had lowered it.
        ASSERT_TRUE(b.block_visible());
        ASSERT_EQ(b.ad->count(ads::LOAD_REWARD_AD), 1);
        int verified_after = -1;
        for (size_t i = 0; i < c.callbacks.size(); ++i) {
            b.reward(c.callbacks[i].first, c.callbacks[i].second);
            // Keeps the index of the first callback after which the event was there. An event sent
            // too early, after only one of the two halves, would give 0 where 1 is expected.
            if (verified_after < 0 && !b.verified.empty()) verified_after = static_cast<int>(i);
        }
        EXPECT_EQ(verified_after, c.verified_after);
        EXPECT_LE(b.verified.size(), 1u);
        if (!b.verified.empty()) {
            EXPECT_EQ(b.verified[0], "ctx");
        }
        EXPECT_EQ(b.failed, c.failed ? std::vector<std::string>{"ctx"} : std::vector<std::string>{});
        EXPECT_EQ(b.block_visible(), c.block_up);
        EXPECT_TRUE(b.log.contains(c.log)) << c.log;
        // Finished or failed requests leave nothing pending; the others keep their context.
        const bool ended = !b.verified.empty() || !b.failed.empty();
        // Closing without a confirmation lowers the block but doesn't end the request. Its context
        // stays, so a confirmation that arrives later can still be matched to it.
        EXPECT_EQ(b.ads->_pending_context, ended ? "" : "ctx");
        if (ended) {
            // Both halves are cleared with the request, so that neither can count towards the next
            // one.
            EXPECT_FALSE(b.ads->_reward_earned || b.ads->_ad_closed);
        }
    }
}

// The slot is the rewardId of the test configuration and the only argument of the load. The
// context given to show_ads stays inside AdsManager and is not sent to the plugin.
TEST(AdsReward, TheLoadCarriesTheSlotIdFromTheConfiguration) {
    Bridge b;
    b.start_ready();
    b.ads->show_ads("ctx");
    ASSERT_NE(b.ad->last(ads::LOAD_REWARD_AD), nullptr);
    EXPECT_EQ(b.ad->last(ads::LOAD_REWARD_AD)->args, platform::PluginArgs{std::string("slot-9")});
}

TEST(AdsReward, AnEmptyContextKeepsTheEarlierOneAndANewRequestReplacesIt) {
    Bridge b;
    b.start_ready();
    b.listen();
    b.ads->show_ads("谜题快速完成");
    b.reward(204);  // closed without a reward: nothing, the context stays
    EXPECT_TRUE(b.verified.empty());
    EXPECT_EQ(b.ads->_pending_context, "谜题快速完成");
    // Without a context of its own, this request takes over the one left by the closed
    // advertisement, and the reward below is announced under that name.
    b.ads->show_ads();
    b.reward(207);
    b.reward(204);
    EXPECT_EQ(b.verified, std::vector<std::string>{"谜题快速完成"});

    b.ads->show_ads("免扣除重试");
    b.reward(207);  // a confirmation of the first ad, then a new request starts again
    b.ads->show_ads("主界面线索解锁");
    // Only the closing belongs to the second request here. The new show_ads has cleared the
    // earlier 207; if it hadn't, a confirmation for the first context would now pay out the second
    // one.
    b.reward(204);
    EXPECT_EQ(b.verified.size(), 1u);
    b.reward(207);
    // The replaced context never appears in the list, since its request was given up when the next
    // one began.
    EXPECT_EQ(b.verified, (std::vector<std::string>{"谜题快速完成", "主界面线索解锁"}));
}

// With both halves present but no context, there is nobody to reward. The halves must still be
// cleared, or a leftover 207 and 204 could complete the next request before its own advertisement
// was seen.
TEST(AdsReward, AConfirmationWithNothingPendingRaisesNoEvent) {
    Bridge b;
    b.start_ready();
    b.listen();
    b.reward(207);
    b.reward(204);
    EXPECT_TRUE(b.verified.empty());
    EXPECT_FALSE(b.ads->_reward_earned || b.ads->_ad_closed);
}

TEST(AdsReward, ARequestBeforeThePluginIsFoundIsRefusedAndABindingSequenceStarts) {
    Bridge b;
    b.account = b.add_account();
    b.listen();
    b.start();
    EXPECT_TRUE(b.log.contains(eng::LogLevel::ERROR, "AdsManager: init_ads failed, plugin is null"));
    b.log.clear();
    // The block is raised first, as a screen may do before it asks. A refusal therefore has to
    // lower it again, or the player would be locked out of the game.
    b.ads->show_input_block();
    b.ads->show_ads("免扣除重试");
    EXPECT_TRUE(b.log.contains(eng::LogLevel::ERROR, "AdsManager: show_ads blocked, plugin is null"));
    EXPECT_FALSE(b.block_visible());
    // A refusal for want of a plugin raises no failure event either; only the log tells of it.
    EXPECT_TRUE(b.verified.empty() && b.failed.empty());
    // The context survives the refusal, and that is what lets the show_ads() without a context
    // further down go on with the same request.
    EXPECT_EQ(b.ads->_pending_context, "免扣除重试");

    // Every 0.5 s another attempt, until the plugin shows up; then it gets its configuration.
    b.log.clear();
    // Two attempts at 0.5 s and 1.0 s fit into this time with a little to spare. The check asks
    // for at least two, since more than one sequence may be running.
    b.wait(1.05);
    EXPECT_GE(b.log.count("AdsManager: ads plugin not ready yet"), 2);
    b.ad = b.add_ads();
    // Slightly longer than one interval, so the next attempt is sure to fall inside it wherever
    // the last one was.
    b.wait(0.55);
    EXPECT_TRUE(b.log.contains("AdsManager: ads plugin bound from the platform: CaseNotesRewardAds"));
    ASSERT_EQ(b.ad->count(ads::SET_CONFIG), 1);
    EXPECT_EQ(b.ad->calls[0].args, platform::PluginArgs{std::string(ads_test::ADS_CONFIG)});
    b.log.clear();
    b.wait(1.0);
    EXPECT_FALSE(b.log.contains("not ready yet"));  // every sequence ended with the binding
    EXPECT_EQ(b.ad->count(ads::INIT), 0);           // initialised at the next request

    // The next request waits for the initialisation, then goes on with the same context.
    b.ads->show_ads();
    EXPECT_TRUE(b.log.contains("AdsManager: show_ads delayed, sdk not initialized"));
    EXPECT_TRUE(b.block_visible());
    // The request itself starts the initialisation that the late binding left out.
    ASSERT_EQ(b.ad->count(ads::INIT), 1);
    // The order of the four arguments is app id, app name, slot id and media key. They are passed
    // by position, so two of them swapped would still be accepted as texts.
    EXPECT_EQ(b.ad->last(ads::INIT)->args,
              (platform::PluginArgs{std::string("media-1"), std::string("CaseNotes"), std::string("slot-9"),
                                    std::string("key-secret-3")}));
    EXPECT_EQ(b.ad->count(ads::LOAD_REWARD_AD), 0);
    // The answer releases the waiting request. The load follows at once, without another call from
    // a screen.
    b.init_answer(200);
    EXPECT_EQ(b.ad->count(ads::LOAD_REWARD_AD), 1);
    b.reward(207);
    b.reward(204);
    EXPECT_EQ(b.verified, std::vector<std::string>{"免扣除重试"});
}

// With one plugin in the tree and another of the same name in the registry, the tree is searched
// first. The registered one then receives nothing at all, not even its configuration.
TEST(AdsReward, APluginElementAtTheTopOfTheTreeIsBoundBeforeTheRegisteredOne) {
    Bridge b;
    b.account = b.add_account();
    b.ad = b.add_ads();
    auto element = ads_test::make_ads_plugin();
    // The plain pointer is taken before the plugin moves into its node, which owns it from then
    // on. It stays valid as long as the node does.
    auto* in_tree = element.get();
    b.tree.root()->add_child(std::make_unique<platform::PluginNode>(std::move(element)));
    b.start();
    EXPECT_TRUE(b.log.contains("AdsManager: ads plugin bound from the tree: CaseNotesRewardAds"));
    EXPECT_EQ(in_tree->count(ads::INIT), 1);
    EXPECT_TRUE(b.ad->calls.empty());
}

TEST(AdsReward, AFreedPluginElementIsLetGoAndFoundAgain) {
    Bridge b;
    auto element = std::make_unique<platform::PluginNode>(ads_test::make_ads_plugin());
    eng::Node* node = b.tree.root()->add_child(std::move(element));
    b.start();
    ASSERT_TRUE(b.ads->has_ads_plugin());
    node->queue_free();
    // A node queued for freeing goes away during the frame, so one step is needed before the loss
    // can be seen.
    b.frames(1);
    EXPECT_FALSE(b.ads->has_ads_plugin());  // never a call into a freed plugin
    b.ad = b.add_ads();
    // With no plugin bound, init_ads searches again. It finds the registered one, hands over the
    // configuration and asks for the initialisation, all within this call.
    b.ads->init_ads();
    EXPECT_TRUE(b.ads->has_ads_plugin());
    EXPECT_EQ(b.ad->count(ads::SET_CONFIG), 1);
    EXPECT_EQ(b.ad->count(ads::INIT), 1);
}

// The init callback's value kinds, with a request waiting for the initialisation.
TEST(AdsReward, InitCallbackValueKinds) {
    struct Case {
        const char* name;
        eng::Variant code;
        std::optional<std::string> message;
        bool success;
        const char* log;
    };
    // Real numbers are cut and not rounded: 200.7 counts as 200 and succeeds, 199.9 becomes 199
    // and fails. A boolean stands for 200 or 500 and gets the legacy text only when no message
    // came along. The text "200" isn't converted; like an empty value it takes the abnormal path.
    const std::vector<Case> cases = {
        {"whole 200", 200, "ok", true, "AdsManager: ads sdk initialized, code=200, msg=ok"},
        {"real 200.0", 200.0f, "ok", true, "AdsManager: ads sdk initialized, code=200, msg=ok"},
        {"real 200.7 cut", 200.7f, std::nullopt, true, "AdsManager: ads sdk initialized, code=200, msg="},
        {"boolean true", true, std::nullopt, true,
         "AdsManager: ads sdk initialized, code=200, msg=legacy bool callback"},
        {"boolean true with message", true, "fine", true, "code=200, msg=fine"},
        {"boolean false", false, std::nullopt, false,
         "AdsManager: ads sdk init failed, code=500, msg=legacy bool callback"},
        {"whole 500", 500, "bad app id", false, "AdsManager: ads sdk init failed, code=500, msg=bad app id"},
        {"real 199.9", 199.9f, "x", false, "AdsManager: ads sdk init failed, code=199, msg=x"},
        {"text", std::string("200"), "x", false,
         "AdsManager: ads init callback abnormal: unexpected callback type=string value=200 msg=x"},
        {"nothing", eng::Variant(), std::nullopt, false,
         "AdsManager: ads init callback abnormal: unexpected callback type=nil value= msg="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bridge b;
        b.account = b.add_account();
        b.ad = b.add_ads();
        b.listen();
        // Started without an answer to the initialisation, so that the request below has to wait
        // and each value kind decides its fate.
        b.start();
        b.ads->show_ads("免扣除重试");
        ASSERT_TRUE(b.ads->_pending_show);
        ASSERT_TRUE(b.block_visible());
        b.init_answer(c.code, c.message);
        EXPECT_TRUE(b.log.contains(c.log)) << c.log;
        EXPECT_EQ(b.ads->_ads_initialized, c.success);
        // Success and failure both end the waiting. A flag left set after a failure would let a
        // later initialisation load an advertisement for a request already reported as failed.
        EXPECT_FALSE(b.ads->_pending_show);
        // Success sends the waiting load and keeps the block up for the advertisement. Each
        // failure, the abnormal kinds included, lowers the block and reports the context as
        // failed.
        EXPECT_EQ(b.ad->count(ads::LOAD_REWARD_AD), c.success ? 1 : 0);
        EXPECT_EQ(b.block_visible(), c.success);
        EXPECT_EQ(b.failed, c.success ? std::vector<std::string>{} : std::vector<std::string>{"免扣除重试"});
    }
}

TEST(AdsReward, A4208LoadFailureInitialisesAgainAndRepeatsTheSameRequest) {
    Bridge b;
    b.start_ready();
    b.listen();
    b.ads->show_ads("谜题快速完成");
    // The same code 500 fails the request when the message is "no fill". Here the 4208 inside the
    // message text makes the difference and leads to a new initialisation.
    b.reward(500, "code 4208: load before init");
    EXPECT_TRUE(b.log.contains("AdsManager: detected 4208, re-init sdk"));
    EXPECT_TRUE(b.failed.empty());
    EXPECT_TRUE(b.block_visible());
    EXPECT_FALSE(b.ads->_ads_initialized);
    // One initialisation comes from the start and the second from the 4208. The request waits for
    // the second answer with its context and block unchanged.
    EXPECT_EQ(b.ad->count(ads::INIT), 2);
    b.init_answer(200);
    EXPECT_EQ(b.ad->count(ads::LOAD_REWARD_AD), 2);
    b.reward(207);
    b.reward(204);
    EXPECT_EQ(b.verified, std::vector<std::string>{"谜题快速完成"});
}

TEST(AdsReward, ARequestAnsweredWith4208AgainAndAgainFailsInsteadOfBlockingForEver) {
    Bridge b;
    b.start_ready();
    b.listen();
    b.ads->show_ads("免扣除重试");
    // Every round uses up one permitted new initialisation, and its 200 sends the load again.
    // These automatic repeats don't renew the allowance, so the 4208 after the loop is the one
    // that fails.
    for (int i = 0; i < AdsManager::MAX_REINITS_PER_REQUEST; ++i) {
        b.reward(500, "4208");
        ASSERT_TRUE(b.failed.empty());
        b.init_answer(200);
    }
    b.reward(500, "4208");
    EXPECT_EQ(b.failed, std::vector<std::string>{"免扣除重试"});
    EXPECT_FALSE(b.block_visible());
    // A new request from a screen starts with a fresh allowance.
    b.ads->show_ads("免扣除重试");
    b.reward(500, "4208");
    // Still only the failure from before: the new request's first 4208 led to another
    // initialisation and not to a second failure.
    EXPECT_EQ(b.failed.size(), 1u);
}

// A plugin that stops answering while no advertisement is on screen: the request fails on its
// own after AD_ANSWER_TIMEOUT of silence, counted from the plugin's last word, with the line of
// the failure it stands for; an answer that comes later changes nothing.
TEST(AdsReward, APluginThatFallsSilentNeverHoldsTheInputBlockForGood) {
    const double limit = AdsManager::AD_ANSWER_TIMEOUT;
    struct Case {
        const char* what;
        bool initialised;
        std::vector<std::pair<double, int>> words;  // (seconds after the request, callback code)
        const char* line;
    };
    const char* init_line = "AdsManager: ads sdk init gave no answer in 10 s";
    const char* load_line = "获取广告失败: no answer from the ads plugin in 10 s";
    // The first two cases stay silent from the request on. In the other two the plugin speaks at 6
    // s, which restarts the count: with a limit of 10 s they fail at 16 s. After a 4208 the
    // request waits for an initialisation again, so the log names that and not the load.
    for (const Case& c : {Case{"the initialisation it waits for", false, {}, init_line},
                          Case{"the load", true, {}, load_line},
                          Case{"the showing after the load", true, {{6.0, 200}}, load_line},
                          Case{"the initialisation after a 4208", true, {{6.0, 500}}, init_line}}) {
        SCOPED_TRACE(c.what);
        Bridge b;
        b.account = b.add_account();
        b.ad = b.add_ads();
        b.start();
        // Left unanswered in the first case, which makes the request wait for the initialisation
        // instead of the load.
        if (c.initialised) b.init_answer(200, std::string("ok"));
        b.listen();
        b.ads->show_ads("谜题快速完成");
        double now = 0.0;
        for (const auto& [at, code] : c.words) {
            // The times count from the request, while wait takes a duration, so the part that has
            // already passed is subtracted.
            b.wait(at - now);
            now = at;
            b.reward(code, code == 500 ? "4208" : "");
        }
        // The two waits enclose the limit: nothing may happen up to 0.1 s before it, and the
        // failure must be there 0.1 s after it. For a word at 6 s that is between 15.9 s and 16.1
        // s.
        b.wait(limit - 0.1);
        EXPECT_TRUE(b.failed.empty());
        EXPECT_TRUE(b.block_visible());
        b.wait(0.2);
        EXPECT_EQ(b.failed, std::vector<std::string>{"谜题快速完成"});
        EXPECT_FALSE(b.block_visible());
        EXPECT_TRUE(b.log.contains(eng::LogLevel::ERROR, c.line));
        EXPECT_FALSE(b.ads->_pending_show);
        // A complete reward arrives too late. The failure has already taken the context away, so
        // the same request can't be reported as both failed and verified.
        b.reward(207);
        b.reward(204);
        EXPECT_TRUE(b.verified.empty());
    }
}

TEST(AdsReward, AnAdvertisementOnScreenIsNeverCutShortAndAFinishedRequestIsNotWatched) {
    Bridge b;
    b.start_ready();
    b.listen();
    b.ads->show_ads("免扣除重试");
    // Code 202 says that the advertisement is being shown. From here the silence limit no longer
    // applies, since a player may watch for longer than it allows.
    b.reward(202);
    b.wait(AdsManager::AD_ANSWER_TIMEOUT * 6);
    EXPECT_TRUE(b.failed.empty());
    b.reward(207);
    b.reward(204);
    EXPECT_EQ(b.verified, std::vector<std::string>{"免扣除重试"});
    EXPECT_FALSE(b.block_visible());
    // The watch must not start again after the reward, or a finished request would be reported as
    // failed.
    b.wait(AdsManager::AD_ANSWER_TIMEOUT * 2);
    EXPECT_TRUE(b.failed.empty());
    EXPECT_FALSE(b.log.contains("no answer"));
}

TEST(AdsReward, AConfigurationLackingTheMediaKeyFailsAWaitingRequest) {
    // The first text has no media key and the second no reward slot. Both are valid objects, so
    // the missing fields are named as the cause before the initialisation gives up.
    for (const std::string& config : {std::string(R"({"appId":"a","appName":"n","rewardId":"s"})"),
                                      std::string(R"({"appId":"a","appName":"n","mediaKey":"k"})")}) {
        Bridge b;
        b.set_configs(ads_test::ACCOUNT_CONFIG, config);
        b.account = b.add_account();
        b.ad = b.add_ads();
        b.listen();
        b.start();
        EXPECT_TRUE(b.log.contains(eng::LogLevel::ERROR, "AdsManager: ads config lacks fields"));
        EXPECT_TRUE(b.log.contains(eng::LogLevel::ERROR,
                                   "AdsManager: init_ads failed, config incomplete (need mediaId/appId, "
                                   "mediaName/appName, rewardId, mediaKey)"));
        b.ads->show_ads("主界面线索解锁");
        // The failure comes within show_ads itself. There is no initialisation to wait for,
        // because an incomplete configuration is never sent to the plugin.
        EXPECT_EQ(b.failed, std::vector<std::string>{"主界面线索解锁"});
        EXPECT_FALSE(b.block_visible());
        EXPECT_FALSE(b.ads->_pending_show);
        EXPECT_EQ(b.ad->count(ads::INIT), 0);
    }
}

TEST(AdsReward, AConfigurationThatDoesNotDecipherOrIsNoObjectTakesTheIncompletePath) {
    struct Case {
        const char* name;
        std::string cipher;
    };
    // Uses the same key as the bridge, so that the enciphered cases do decipher and fail only
    // because of their content.
    const GlobalCrypto crypto(ads_test::TEST_KEY);
    for (const Case& c : {Case{"not Base64", "%%%"}, Case{"not JSON", crypto.encrypt("mediaId=1")},
                          Case{"a list", crypto.encrypt(R"(["mediaId"])")}, Case{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        Bridge b;
        // Goes past set_configs, which would encipher the text and turn "%%%" into a valid cipher.
        b.ads->set_config_ciphers(crypto.encrypt(ads_test::ACCOUNT_CONFIG), c.cipher);
        b.account = b.add_account();
        b.ad = b.add_ads();
        b.listen();
        b.start();
        EXPECT_TRUE(b.log.contains("AdsManager: init_ads failed, config incomplete"));
        // A text that yields no object has no fields to miss, so only the general line appears.
        // This tells the two causes apart in the log.
        EXPECT_FALSE(b.log.contains("lacks fields"));
        b.ads->show_ads("免扣除重试");
        EXPECT_EQ(b.failed, std::vector<std::string>{"免扣除重试"});
        EXPECT_FALSE(b.block_visible());
    }
}

TEST(AdsReward, PluginsLackingARequestOrACallback) {
    struct Case {
        const char* name;
        std::vector<const char*> missing_requests;
        std::vector<const char*> missing_events;
        const char* log;
        bool works;
    };
    // Only the requests INIT and LOAD_REWARD_AD and one name of each callback are indispensable. A
    // plugin without the configuration hand-over still works, as the initialisation carries the
    // values itself.
    const std::vector<Case> cases = {
        {"no configuration hand-over", {ads::SET_CONFIG}, {}, "AdsManager: ads plugin bound", true},
        {"only the snake-case callbacks",
         {},
         {ads::ON_INIT, ads::ON_REWARD},
         "AdsManager: ads plugin bound",
         true},
        {"only the camel-case callbacks",
         {},
         {ads::ON_INIT_SNAKE, ads::ON_REWARD_SNAKE},
         "AdsManager: ads plugin bound",
         true},
        {"no init request", {ads::INIT}, {}, "AdsManager: ads plugin offers no init request", false},
        {"no load request",
         {ads::LOAD_REWARD_AD},
         {},
         "AdsManager: show_ads blocked, plugin has no load request",
         false},
        {"no reward callback",
         {},
         {ads::ON_REWARD, ads::ON_REWARD_SNAKE},
         "AdsManager: show_ads blocked, plugin has no reward callback",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bridge b;
        b.account = b.add_account();
        b.ad = b.add_ads();
        // Requests and events are withdrawn before start, because the binding connects to what the
        // plugin offers at that time.
        for (const char* r : c.missing_requests) b.ad->withdraw_request(r);
        for (const char* e : c.missing_events) b.ad->withdraw_event(e);
        b.listen();
        b.start();
        // Raises whichever name is left after the withdrawals. Without any reward callback the
        // second name is chosen, but it isn't raised, since no load was asked for.
        const char* init_event = b.ad->has_event(ads::ON_INIT) ? ads::ON_INIT : ads::ON_INIT_SNAKE;
        const char* reward_event = b.ad->has_event(ads::ON_REWARD) ? ads::ON_REWARD : ads::ON_REWARD_SNAKE;
        if (b.ad->has_request(ads::INIT)) b.ad->raise(init_event, {200});
        b.ads->show_ads("ctx");
        // A plugin answers only what it was asked for.
        if (b.ad->count(ads::LOAD_REWARD_AD) > 0) {
            b.ad->raise(reward_event, {207, std::string()});
            b.ad->raise(reward_event, {204, std::string()});
        }
        EXPECT_TRUE(b.log.contains(c.log)) << c.log;
        EXPECT_EQ(b.verified.size(), c.works ? 1u : 0u);
        // Lowered in every case: by the closed advertisement where the plugin works, and by the
        // refusal where it doesn't.
        EXPECT_FALSE(b.block_visible());
    }
}

// The two halves of one reward arrive under different names. They complete the request only if
// both names lead to the same handling and the same state.
TEST(AdsReward, BothNamesOfACallbackAreConnected) {
    Bridge b;
    b.start_ready();
    b.listen();
    b.ads->show_ads("ctx");
    b.ad->raise(ads::ON_REWARD, {207, std::string()});
    b.ad->raise(ads::ON_REWARD_SNAKE, {204, std::string()});
    EXPECT_EQ(b.verified, std::vector<std::string>{"ctx"});
}

TEST(AdsReward, GetAdsWaitsForTheInitialisationAndNeverLoads) {
    Bridge b;
    b.account = b.add_account();
    b.ad = b.add_ads();
    b.start();
    b.ads->get_ads();
    EXPECT_TRUE(b.log.contains("AdsManager: get_ads delayed, sdk not initialized"));
    EXPECT_TRUE(b.ads->_pending_preload);
    // The start has asked for an initialisation that is still unanswered, and get_ads asks again,
    // which makes two.
    EXPECT_EQ(b.ad->count(ads::INIT), 2);
    b.init_answer(200);
    EXPECT_TRUE(b.log.contains("AdsManager: preload skipped to avoid auto-show"));
    EXPECT_FALSE(b.ads->_pending_preload);
    // A load would lead to an advertisement being shown without a request from the player, so the
    // preload ends with the log line.
    EXPECT_EQ(b.ad->count(ads::LOAD_REWARD_AD), 0);
}

TEST(AdsReward, TheDecipheredConfigurationsAreNeverLogged) {
    Bridge b;
    b.start_ready();
    b.ads->show_ads("ctx");
    // Both test configurations carry "secret" inside a value, and clientId is a field name of the
    // account one. Checking line by line lets a failure print the line that gave it away.
    for (const eng::LogLine& line : b.log.lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("clientId"), std::string::npos) << line.text;
    }
}
