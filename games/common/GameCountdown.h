#pragma once
// The games' seconds countdown: frame time adds up in an accumulator; when it reaches 1 s it is reset to 0
// and the seconds left drop by one. The countdown has ended once the seconds reach 0 (never below).
class GameCountdown {
public:
    int Seconds = 0;

    explicit GameCountdown(int seconds = 0) : Seconds(seconds) {}

    /// Adds `deltaTime`; true on the call that makes the seconds reach 0 (a tick may have happened
    /// without ending: compare Seconds before and after).
    bool Tick(float deltaTime);
    void Add(int seconds) { Seconds += seconds; }
    bool Ended() const { return Seconds <= 0; }
    float Accumulated() const { return timer_; }

private:
    float timer_ = 0;
};
