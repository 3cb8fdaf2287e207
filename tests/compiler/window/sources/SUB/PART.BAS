N = 5
N = N + 1
