; Writing and reading variable records; only plain names in this folder are used.
open records.bin
name="Quillby"
age=7
write name age 2.5
close
open records.bin
read n a r
close
say read n a r
drop file records.bin
open records.bin
read missing
say after deleting missing
close
open ../outside.bin
drop file /tmp/outside.bin
debug on
say traced
debug off
