/*
 * Defines the four x86 pass entry points by forwarding to the portable passes; the Divisor goes
 * unused, since those keep 32-bit sums and divide directly.
 */
#include "ui/glass-pane/blur_passes.h"

namespace mirolt::glass::passes {

void BoxBlurHSse2(ConstPlane src, Plane dst, int64_t radius, Divisor) { BoxBlurHGeneric(src, dst, radius); }
void BoxBlurVSse2(ConstPlane src, Plane dst, int64_t radius, Divisor) { BoxBlurVGeneric(src, dst, radius); }
void BoxBlurHAvx2(ConstPlane src, Plane dst, int64_t radius, Divisor) { BoxBlurHGeneric(src, dst, radius); }
void BoxBlurVAvx2(ConstPlane src, Plane dst, int64_t radius, Divisor) { BoxBlurVGeneric(src, dst, radius); }

}  // namespace mirolt::glass::passes
