#pragma once

namespace platform {
class Clock;
class RandomGenerator;
}

// The process-wide random generator, and the clock whose time reseeds it
// before a laying with random rotation.
class IEngineRandom
{
public:
    virtual ~IEngineRandom() = default;

    virtual platform::RandomGenerator& Random() = 0;
    virtual const platform::Clock& Time() const = 0;
};
