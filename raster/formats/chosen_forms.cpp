#include "raster/formats/chosen_forms.h"

namespace {

#if defined(FLATGDI_PLAIN_FORMS)
constexpr bool kPlainFormsOnly = true;
#else
constexpr bool kPlainFormsOnly = false;
#endif

// One instruction set's forms; null where the set below serves.
struct FormSet {
  KernelRows (*kernels)();
  FillRows (*fills)();
  NearestSearch nearest;
  BlockBuilder buildBlock;
};

constexpr FormSet kPlainSet = {PlainKernelRows, PlainFillRows, PlainNearestSearch, BuildPlainBlock};
constexpr FormSet kSse2Set = {Sse2KernelRows, Sse2FillRows, Sse2NearestSearch, BuildSse2Block};
constexpr FormSet kSse41Set = {Sse41KernelRows, nullptr, nullptr, nullptr};

// A set's forms over those of the sets below it.
void Offer(const FormSet& set, ChosenForms* chosen) {
  if (set.kernels != nullptr) {
    const KernelRows kernels = set.kernels();
    for (uint32_t k = 0; k < kernels.count; ++k) {
      const KernelRow& row = kernels.rows[k];
      chosen->kernels[row.dst][row.src] = row.kernel;
    }
  }
  if (set.fills != nullptr) {
    const FillRows fills = set.fills();
    for (uint32_t k = 0; k < fills.count; ++k) chosen->fills[fills.rows[k].pixelBytes] = fills.rows[k].routine;
  }
  if (set.nearest != nullptr) chosen->nearest = set.nearest;
  if (set.buildBlock != nullptr) chosen->buildBlock = set.buildBlock;
}

}  // namespace

ChosenForms chosenForms;

void ChooseForms(const ProcessorFeatures& processor) {
  ChosenForms chosen{};
  chosen.features = processor;
  if (kPlainFormsOnly) chosen.features.sse2 = chosen.features.sse41 = false;
  Offer(kPlainSet, &chosen);
  if (chosen.features.sse2) Offer(kSse2Set, &chosen);
  if (chosen.features.sse41) Offer(kSse41Set, &chosen);
  chosenForms = chosen;
}
