/*
 * Runs nbx3 solve on small linear systems and checks the echoed equations, the solution, the
 * messages and the exit code. Each row is one run, judged by the test body in Nbx3Prints.cpp,
 * which must be linked in. Exit 1 still echoes the accepted equations, while exit 2 prints only
 * the usage.
 */
#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

// Doubling x+2y=3 gives 2x+4y=6, so a second row ending in 7 contradicts it and one ending in 6
// adds nothing. A non-numeric or surplus row is reported and left out; the rest is solved, but the
// exit code is 1.
INSTANTIATE_TEST_SUITE_P(Solve, Nbx3Prints, testing::Values(
    CliCase{"C", {"solve", "1,2,-3,3", "3,-2,1,0", "2,1,1,8"}, "",
              "x+2y-3z =3\n3x-2y+z =0\n2x+y+z =8\nX = 1.5769\nY = 3.1923\nZ = 1.6538\n", "", 0},
    CliCase{"C", {"solve", "--two", "1,1,-,3", "1,-1,-,1"}, "", "x+y=3\nx-y=1\nX = 2.\nY = 1.\n\n", "", 0},
    CliCase{"C", {"solve", "0,1,1,2", "1,0,1,2", "1,1,0,2"}, "",
              "0x+y+z =2\nx+0y+z =2\nx+y+0z =2\nX = 1.\nY = 1.\nZ = 1.\n", "", 0},
    CliCase{"C", {"solve", "--two", "1e-30,0,-,1", "0,1e-30,-,1"}, "",
              "1E-30x+0y=1\n0x+1E-30y=1\nX = 1000000015047466219876688855040.\nY = 1000000015047466219876688855040.\n\n",
              "", 0},
    CliCase{"C", {"solve", "0.0000001,1,1,1", "1,2,3,4", "5,6,7,9"}, "",
              "1E-07x+y+z =1\nx+2y+3z =4\n5x+6y+7z =9\nX = 0.25\nY = -0.75\nZ = 1.75\n", "", 0},
    CliCase{"C", {"solve", "--two", "1,2,-,3", "2,4,-,7"}, "", "x+2y=3\n2x+4y=7\n x =\n y =\n z =\n",
              "nbx3: 方程无解。\n", 1},
    CliCase{"C", {"solve", "--two", "1,2,-,3", "2,4,-,6"}, "", "x+2y=3\n2x+4y=6\n x =\n y =\n z =\n",
              "nbx3: 方程无穷解。\n", 1},
    CliCase{"C", {"solve", "1,2,-3,3", "3,-2,1,0"}, "", "x+2y-3z =3\n3x-2y+z =0\n x =\n y =\n z =\n",
              "nbx3: Error #  6 公式或数据可能有错 numbrix3\nnbx3: 溢出\n", 1},
    CliCase{"C", {"solve", "--two", "1,x,0,3", "1,1,0,2", "1,-1,0,0"}, "", "x+y=2\nx-y=0\nX = 1.\nY = 1.\n\n",
              "nbx3: 请检查输入的数据！\n", 1},
    CliCase{"C", {"solve", "--two", "1,1,0,2", "1,-1,0,0", "5,5,5,5"}, "", "x+y=2\nx-y=0\nX = 1.\nY = 1.\n\n",
              "nbx3: 天啊，还要添加什么呀！？\n", 1},
    CliCase{"C", {"solve", "1,2,3"}, "", "", "usage: nbx3 solve [--two] A,B,C,D ...\n", 2},
    CliCase{"C", {"solve"}, "", "", "usage: nbx3 solve [--two] A,B,C,D ...\n", 2}));

} // namespace
