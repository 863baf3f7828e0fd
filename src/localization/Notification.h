#pragma once
// One posted notification: who sent it, its name and a small key-value table.
#include <map>
#include <string>

#include "engine/core/Component.h"

class Notification {
public:
    using Data = std::map<std::string, std::string>;

    Notification(engine::Component* sender, std::string name, Data data)
        : sender(sender), name(std::move(name)), data(std::move(data)) {}

    engine::Component* sender;
    std::string name;
    Data data;
};
