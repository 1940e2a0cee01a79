// The game's entry point; the loop of screens lives in flow/.
int main() { return 0; }
