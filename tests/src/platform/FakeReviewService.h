#pragma once
// A review service that counts prompts and answers as the test says.
#include "platform/ReviewService.h"

namespace testsupport {

class FakeReviewService : public ReviewService {
public:
    bool shows = true;
    int requests = 0;
    void RequestReview(std::function<void(bool)> done) override {
        ++requests;
        if (done) done(shows);
    }
};

} // namespace testsupport
