#pragma once
// Typed events. A connection belongs to a receiver's Lifetime and dies with it, so a freed
// receiver is never called. Emitting is safe while connections are added, removed or die.
// A receiver's handler is named _on_<element>_<event> (see the README's naming paragraph).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A token whose death disconnects everything connected under it. Nodes own one; any other
// receiver (a service object) can hold one as a member.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}  // copies get their own life
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<void> weak() const { return token_; }
    const void* id() const { return token_.get(); }

private:
    std::shared_ptr<char> token_;
};

using ConnectionId = uint64_t;

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Connects fn for as long as owner lives. A non-empty key names the connection, so
    // "connect only if not connected yet" can be asked with is_connected(owner, key).
    ConnectionId connect(const Lifetime& owner, Fn fn, std::string key = {}) {
        return add(owner, std::move(fn), std::move(key), false);
    }
    // Connects fn for one emission only.
    ConnectionId once(const Lifetime& owner, Fn fn, std::string key = {}) {
        return add(owner, std::move(fn), std::move(key), true);
    }
    // Connects only when (owner, key) is not connected yet; returns 0 when it already was.
    ConnectionId connect_unique(const Lifetime& owner, Fn fn, std::string key) {
        if (is_connected(owner, key)) return 0;
        return connect(owner, std::move(fn), std::move(key));
    }

    bool is_connected(const Lifetime& owner, const std::string& key) const {
        for (const auto& s : slots_)
            if (s->live() && s->owner_id == owner.id() && s->key == key) return true;
        return false;
    }

    void disconnect(ConnectionId id) {
        for (auto& s : slots_)
            if (s->id == id) s->dead = true;
        prune();
    }
    void disconnect(const Lifetime& owner, const std::string& key) {
        for (auto& s : slots_)
            if (s->owner_id == owner.id() && s->key == key) s->dead = true;
        prune();
    }

    size_t connection_count() const {
        size_t n = 0;
        for (const auto& s : slots_) n += s->live() ? 1 : 0;
        return n;
    }

    void emit(Args... args) {
        if (slots_.empty()) return;
        // Iterate a snapshot: handlers may connect, disconnect or free receivers (even this signal's owner).
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        prune();
        for (auto& s : snapshot) {
            if (!s->live()) continue;
            if (s->once) s->dead = true;
            Fn fn = s->fn;  // keep the callable alive while it runs
            fn(args...);
        }
    }

private:
    struct Slot {
        ConnectionId id = 0;
        std::weak_ptr<void> owner;
        const void* owner_id = nullptr;
        Fn fn;
        std::string key;
        bool once = false;
        bool dead = false;
        bool live() const { return !dead && !owner.expired(); }
    };

    ConnectionId add(const Lifetime& owner, Fn fn, std::string key, bool once_only) {
        auto slot = std::make_shared<Slot>();
        slot->id = next_id();
        slot->owner = owner.weak();
        slot->owner_id = owner.id();
        slot->fn = std::move(fn);
        slot->key = std::move(key);
        slot->once = once_only;
        prune();
        slots_.push_back(slot);
        return slot->id;
    }

    void prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->live(); });
    }

    static ConnectionId next_id() {
        static ConnectionId counter = 0;
        return ++counter;
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace eng
