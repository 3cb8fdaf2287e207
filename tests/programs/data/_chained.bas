REM Chained to by chain_common.bas: LOST% is not in COMMON, so it starts at 0 here
COMMON N%, T$, X, L&, V()
PRINT N%; T$; X; L&; V(2); LOST%
