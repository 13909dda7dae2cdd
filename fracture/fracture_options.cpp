/*
 * Copies out the subset of the options that the cutting loop reads, leaving the rest behind.
 */
#include "fracture/fracture_options.h"

FractureCutOptions FractureOptions::CutOptions() const {
    FractureCutOptions cut;
    cut.fragmentCount = fragmentCount;
    cut.xAxis = xAxis;
    cut.yAxis = yAxis;
    cut.zAxis = zAxis;
    cut.textureScale = textureScale;
    cut.textureOffset = textureOffset;
    return cut;
}
