; fast.asm: the demo project's assembler routine, in nasm syntax; nasm -f as86
; writes fast.o, an object that bcc links. C calls it as fast(): the C name of
; _fast. unsigned fast(char *text): the sum of the bytes of a zero-ended text.
        section .text
        global  _fast
_fast:  push    bp
        mov     bp, sp
        mov     bx, [bp+4]      ; text
        xor     ax, ax          ; the sum
        xor     dx, dx
next:   mov     dl, [bx]
        or      dl, dl
        jz      done
        add     ax, dx
        inc     bx
        jmp     next
done:   pop     bp
        ret
