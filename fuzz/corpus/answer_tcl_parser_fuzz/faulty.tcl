R 1 s {unbalanced
R 2 i 99999999999999999999
R 3 s \q
