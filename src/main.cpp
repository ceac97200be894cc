// The process entry stays thin: everything happens in the application core.
int main() { return 0; }
