// The earliest level's dimension texts carry the tolerance and the degree
// sign as the current level's do (dim_tolerance_levels.h).
#include "dim_tolerance_levels.h"

namespace zyt_dim_tolerance_levels_test {

TEST_F(DimToleranceLevelsTest, ToleranceAndDegreeSignInTheText) { run(); }

}  // namespace zyt_dim_tolerance_levels_test
