// The least a C++ command does: start, print a line, exit.
#include <iostream>

int main() { std::cout << "Veltrix 1.97\n"; }
