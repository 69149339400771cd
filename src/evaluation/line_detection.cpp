#include "line_detection.h"

#include "board/model.h"

// TODO(evaluation)
void LineDetection::CheckColumns() {}
void LineDetection::CheckRows() {}
void LineDetection::CheckDiagonals() {}
