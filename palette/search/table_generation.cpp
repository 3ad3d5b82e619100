/*
 * Defines the shared colour-table generation, starting at 1, not 0.
 */
#include "palette/search/table_generation.h"

uint32_t colourTableGeneration = 1;
