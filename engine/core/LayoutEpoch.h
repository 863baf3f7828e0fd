#pragma once
// A count of the changes that can move an interface layout: a layout pass that finds the count where its
// last pass (which changed nothing) left it would find the same answer again, so it may skip the work.
namespace engine {

class LayoutEpoch {
public:
    static unsigned long value() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline unsigned long value_ = 1;
};

} // namespace engine
