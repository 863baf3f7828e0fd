/*
 * Keeps a list of observers with their handlers and delivers each post directly, in order of
 * registration, before PostNotification returns. Observers are held weakly, so entries of
 * destroyed ones linger until the next add, remove, post or count sweeps them out.
 */
#include "localization/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::DefaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::DropGone() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.observer; }),
        entries_.end());
}

void NotificationCenter::AddObserver(engine::Component* observer, const std::string& name, Handler handler) {
    if (!observer || !handler) return;
    DropGone();
    // The first handler stays; to replace it, the observer must be removed and added again.
    for (const Entry& e : entries_)
        if (e.observer.get() == observer && e.name == name) return;
    entries_.push_back(Entry{observer, name, std::move(handler)});
}

void NotificationCenter::RemoveObserver(engine::Component* observer, const std::string& name) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      return !e.observer || (e.observer.get() == observer && e.name == name);
                                  }),
                   entries_.end());
}

void NotificationCenter::PostNotification(engine::Component* sender, const std::string& name,
                                          Notification::Data data) {
    DropGone();
    Notification notification(sender, name, std::move(data));
    // A copy: handlers may add or remove observers while we deliver.
    std::vector<Entry> targets;
    for (const Entry& e : entries_)
        if (e.name == name) targets.push_back(e);
    // The observer is tested again here because an earlier handler may have destroyed it. One that
    // is merely removed during delivery still gets this post, since its copy remains in targets.
    for (const Entry& e : targets)
        if (e.observer) e.handler(notification);
}

size_t NotificationCenter::ObserverCount(const std::string& name) {
    DropGone();
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}
