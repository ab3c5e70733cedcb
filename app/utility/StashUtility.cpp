/*
 * Holds the one generator, seeded from std::random_device at first use and restarted by Seed.
 */
#include "app/utility/StashUtility.h"

std::mt19937& UtilityTool::StashUtility::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void UtilityTool::StashUtility::Seed(std::uint32_t seed) { Generator().seed(seed); }
