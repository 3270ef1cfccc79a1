#pragma once
// Named notifications between parts of the game that don't know each other. Observers are keyed by
// (target, name); adding the same pair again replaces its handler. Removing an observer during a post
// (itself or another) is safe: a removed observer is not called afterwards. Observers added during a
// post hear the next post. The centre holds no references: targets remove themselves when they go.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    void addObserver(const void* target, std::string_view name, Handler handler);
    void removeObserver(const void* target, std::string_view name);
    void removeAllObservers(const void* target);
    void post(std::string_view name, Ref* object = nullptr);
    [[nodiscard]] std::size_t observerCount() const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        std::uint64_t id;
        bool removed = false;
    };

    void compact();

    std::vector<Observer> observers_;
    std::uint64_t nextId_ = 0;
    int postDepth_ = 0;
};

}  // namespace engine
