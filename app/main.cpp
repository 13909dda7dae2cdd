// artillery: the game. The command line and the host loop arrive with the engine core.
int main() { return 0; }
