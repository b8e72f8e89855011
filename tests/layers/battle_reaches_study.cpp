#include "study/exam/exam_manager.h"
