; Every operator of expressions, values and their conversions.
a=10
b=3
say + a+b "ab"+"cd" 1+"x" `5+1
say - a-b -7 a-b-2
say < a<b b<a "abc"<"abd"
say > a>b "b">"a"
say = a=10 "x"="x" "x"="y"
say # a#10 "x"#"y"
say * a*b 2.5*2
say / a/4 9/3
say \ 7\2 -7\2
say % 7%2 -7%2
say ^ 2^10 9^0.5
say @ "lo"@"hello" "z"@"hello"
say ! 3!4
say ~ ~hello ~a
e="a*b+1"
say $ $e
say precedence a+b*2 (a+b)*2 a-b+c 1<2+5
say literals 007 3.0 12345678901 hello
say errors 1/0 7\0 hello-1
s="abcdef"
say slices s|2|3 s|5 s||2 s|0|2
l=[red green blue]
k=3
say lists l.1 l.k l.4
l.k=black
say changed l.3
drop [ l
say cleared l.1
drop thread { l stack script stack trinkets
