#pragma once
// No new thread for the program while one of these lives: pthread_create fails as it does
// when the system has none left to give. Link tests/RefusedThreads.cpp into the test program;
// it stands in for pthread_create there, so the real code paths meet the refusal.

namespace fixture {

class RefusedThreads {
public:
    RefusedThreads();
    ~RefusedThreads();
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;
    // Threads asked for and refused since the program started.
    static int refused();
};

}  // namespace fixture
