/*
 * Defines the one shared change count, starting at 1 because zeroed records hold 0.
 */
#include "palette/table_generation.h"

uint32_t colourTableGeneration = 1;
