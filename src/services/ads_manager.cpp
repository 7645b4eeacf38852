// AdsManager: start-up, the input block and the reward contract (pending context, the two
// flags, finishing the reward in either order).
#include "services/ads_manager.h"

#include "build_config.h"
#include "engine/canvas_item.h"
#include "engine/color_rect.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "services/ads_config.h"
#include "services/global_crypto.h"
#include "services/services.h"

AdsManager::AdsManager()
    : eng::Node("AdsManager"),
      account_config_cipher_(build_config::ACCOUNT_CONFIG_CIPHER),
      ads_config_cipher_(build_config::ADS_CONFIG_CIPHER) {}

void AdsManager::set_config_ciphers(std::string account_cipher, std::string ads_cipher) {
    account_config_cipher_ = std::move(account_cipher);
    ads_config_cipher_ = std::move(ads_cipher);
}

void AdsManager::start() {
    const Services* s = services_of(*this);
    if (!s || !s->is_android()) return;
    create_input_block();
    bind_account_plugin();
    try_bind_ads_plugin();
    init_ads();
}

platform::PluginRegistry* AdsManager::registry() const {
    const Services* s = services_of(*this);
    return s ? s->plugins : nullptr;
}

std::string AdsManager::decipher(const std::string& cipher) const {
    const Services* s = services_of(*this);
    if (s && s->crypto) return s->crypto->decrypt(cipher);
    return GlobalCrypto().decrypt(cipher);
}

// --- input block ---

void AdsManager::create_input_block() {
    if (!tree() || tree()->root()->find(INPUT_BLOCK_LAYER)) return;
    // Added to the top of the tree at the end of the frame, beside the scenes, so that a scene
    // switch never takes it away.
    call_deferred([this] {
        eng::Node* root = tree()->root();
        if (!root->find(INPUT_BLOCK_LAYER)) {
            auto layer = std::make_unique<eng::CanvasLayer>(INPUT_BLOCK_LAYER);
            layer->set_layer(INPUT_BLOCK_ORDER);
            root->add_child(std::move(layer));
        }
        add_input_block_node();
    });
}

void AdsManager::add_input_block_node() {
    eng::Node* layer = tree() ? tree()->root()->find(INPUT_BLOCK_LAYER) : nullptr;
    if (!layer || !layer->is_inside_tree()) {
        call_deferred([this] { add_input_block_node(); });
        return;
    }
    if (layer->find(INPUT_BLOCK_NODE)) return;  // made once
    auto rect = std::make_unique<eng::ColorRect>(INPUT_BLOCK_NODE);
    rect->set_color(eng::Color(0, 0, 0, 0));
    rect->set_full_rect();
    rect->set_mouse_filter(eng::MouseFilter::STOP);
    rect->hide();
    layer->add_child(std::move(rect));
}

eng::Node* AdsManager::input_block() const {
    if (!tree()) return nullptr;
    eng::Node* layer = tree()->root()->find(INPUT_BLOCK_LAYER);
    return layer ? layer->find(INPUT_BLOCK_NODE) : nullptr;
}

void AdsManager::show_input_block() {
    if (eng::Node* block = input_block()) block->show();
}

void AdsManager::hide_input_block() {
    if (eng::Node* block = input_block()) block->hide();
}

// --- reward contract ---

std::string AdsManager::take_pending_context() {
    std::string context = std::move(_pending_context);
    _pending_context.clear();
    _reward_earned = false;
    _ad_closed = false;
    return context;
}

void AdsManager::try_finish_reward() {
    // Both the confirmation and the close, in either order: never while the ad is on screen.
    if (!_reward_earned || !_ad_closed) return;
    if (_pending_context.empty()) {
        _reward_earned = false;
        _ad_closed = false;
        return;
    }
    const std::string context = take_pending_context();
    ad_reward_verify.emit(context);
}
