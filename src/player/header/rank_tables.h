#pragma once

#include <string>

// The grade shown for a record's Exp: 101 before any exam is passed, down to 1.
int GradeOf(int exp);

// The grade as the header and the certificate show it for `exp`: grouped digits, empty while
// no exam is passed (grade 101 does not exist).
std::string GradeText(int exp);

// The header's badge for grade `grade`: one picture per ten grades, the first for 81 and
// above, the last for 1 and below.
std::string RankImageAddress(int grade);

// The certificate background (0..10) for grade `grade`: 0 for 91 and above, 10 for 1 and below.
int RankBackgroundIndex(int grade);
