// Entry point; the App does the work.
int main() { return 0; }
