#pragma once
// A process-wide registry of observers by notification name ("ChangeLanguage").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "localization/Notification.h"

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& DefaultCenter();

    /// Registers observer's handler for name; a second registration of the same observer and name is
    /// ignored. Observers are held weakly: one that no longer exists is dropped, never called.
    void AddObserver(engine::Component* observer, const std::string& name, Handler handler);
    void RemoveObserver(engine::Component* observer, const std::string& name);
    /// Hands a Notification to every registered, still existing observer of name. Observers added while
    /// it is being delivered hear only later posts.
    void PostNotification(engine::Component* sender, const std::string& name, Notification::Data data = {});
    /// Observers of name that still exist.
    size_t ObserverCount(const std::string& name);

private:
    struct Entry {
        engine::Ref<engine::Component> observer;
        std::string name;
        Handler handler;
    };
    void DropGone();
    std::vector<Entry> entries_;
};
