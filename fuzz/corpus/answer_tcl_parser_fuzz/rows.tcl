R 1 i -42 d 2.5 b TRUE s {a {b} c} x 00FF u 0123456789ABCDEF0123456789ABCDEF t 2023/11/14@22:13:20 n 3 is {1 2 3} ss {x {y z} {}} ts 12 e {1 2 9}
footer 0 elapse 12
